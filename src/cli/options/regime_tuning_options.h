// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's options of --tune-regimes: the regimes, the requirements,
// the robustness check's sample count, and the robust tuning and the
// schedule with their fresh draws, each as given (what is not given comes
// from --project or the defaults).
#pragma once

#include "core/tuning/design_requirements.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap::cli {

struct TRegimeTuningOptions {
    std::optional<std::vector<int>> regimes; // --regimes
    // --max-overshoot ... --max-command: the limits given, in the order of
    // TRequirement.
    std::array<std::optional<double>, RequirementCount> limits;
    // Without --robust and --schedule: the robustness check's samples; with
    // --robust: the tuning draws.
    std::optional<std::uint64_t> samples_per_regime;
    bool robust = false;   // --robust: for the least share of drawn aircraft
    bool schedule = false; // --schedule: one set per regime
    // The fresh draws that check a robust set or a schedule, and the share
    // of them each regime needs.
    std::optional<std::uint64_t> check_seed;
    std::optional<std::uint64_t> check_samples;
    std::optional<double> min_share_percent;
};

} // namespace pitchap::cli
