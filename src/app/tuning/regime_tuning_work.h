// SPDX-License-Identifier: GPL-3.0-or-later
// The work of one tuning for several flight regimes, for a TBackgroundRun:
// the tuning (TuneForRegimes) and the robustness of its result, with how far
// each has come.
#pragma once

#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap {

class TRunControl;

struct TRegimeTuningOutcome {
    std::optional<TRegimeTuning> tuning; // absent when cancelled
    // Per regime of the settings, for the tuned set; empty when not asked for.
    std::vector<TRegimeRobustness> robustness;
};

// The stages of the work, in their order (numbered so at its gate).
enum class TRegimeTuningStage {
    Tuning,     // the search (TuneForRegimes)
    Robustness, // the robustness check of its result (RegimeRobustness)
};

class TRegimeTuningWork {
public:
    // Without robustness settings the robustness is left out.
    TRegimeTuningWork(const TRegimeTuningSettings& s,
                      const std::optional<TRegimeRobustnessSettings>& robustness);

    TRegimeTuningOutcome Run(const TRunControl& control);
    // The stage under way; from any thread.
    TRegimeTuningStage Stage() const { return stage_; }
    // From any thread, 0 … 1: the search first, then the robustness check,
    // where there is one, each half the whole (they take about as long with
    // the default settings). The search has come as far as the sets flown of
    // its budget (all of it once it has ended, which it may do early), the
    // check as far as the samples flown of its own.
    double Share() const;

private:
    const TRegimeTuningSettings settings_;
    const std::optional<TRegimeRobustnessSettings> robustness_;
    const std::uint64_t budget_;  // of the search
    const std::uint64_t samples_; // of the robustness check
    std::atomic<std::uint64_t> flown_{0}, checked_{0};
    std::atomic<TRegimeTuningStage> stage_{TRegimeTuningStage::Tuning};
};

} // namespace pitchap
