// SPDX-License-Identifier: GPL-3.0-or-later
// The work of one tuning for several flight regimes, for a TBackgroundRun,
// with how far it has come. Nominal, one set: the tuning (TuneForRegimes)
// and the robustness of its result. Otherwise, as the choice says: one set
// for all the regimes (TuneFixedSet, nominal or robust, with its shares on
// fresh draws), and per regime also the schedule (TuneSchedule) and each
// regime's closed-form design checked the same way (ClosedFormSchedule),
// for the comparison.
#pragma once

#include "core/project/project.h"
#include "core/project/project_tuning.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"
#include "core/tuning/robust_tuning.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap {

class TRunControl;

struct TRegimeTuningOutcome {
    std::optional<TRegimeTuning> tuning; // absent when cancelled
    // Per regime of the settings, for the tuned set; empty when not asked for.
    // Of a choice other than nominal one set: its shares on the fresh draws.
    std::vector<TRegimeRobustness> robustness;
    // Of a robust choice: the set's shares on the draws it was tuned for.
    std::vector<TRegimeRobustness> tuning_robustness;
    // Of a choice per regime: the schedule and the closed form, in the order
    // of the regimes.
    std::vector<TRobustSet> schedule;
    std::vector<TRobustSet> closed_form;
};

// The stages of the work, in their order (numbered so at its gate).
enum class TRegimeTuningStage {
    Tuning,     // the search (TuneForRegimes, or TuneFixedSet with its shares)
    Robustness, // the robustness check of its result (RegimeRobustness)
    Schedule,   // per regime: TuneSchedule
    ClosedForm, // per regime: ClosedFormSchedule
};

// Whether choice is the nominal tuning of one set, which runs as it always
// has (its robustness under the robustness settings).
inline bool IsNominalOneSet(const TProjectTuningChoice& choice) {
    return !choice.robust && !choice.per_regime;
}

class TRegimeTuningWork {
public:
    // Without robustness settings the robustness of a nominal set is left
    // out; other choices always check their sets on fresh draws.
    TRegimeTuningWork(const TRegimeTuningSettings& s,
                      const std::optional<TRegimeRobustnessSettings>& robustness,
                      const TProjectTuningChoice& choice = {});

    TRegimeTuningOutcome Run(const TRunControl& control);
    // The stage under way; from any thread.
    TRegimeTuningStage Stage() const { return stage_; }
    // From any thread, 0 … 1. Nominal one set: the search first, then the
    // robustness check, where there is one, each half the whole (they take
    // about as long with the default settings); the search has come as far
    // as the sets flown of its budget (all of it once it has ended, which it
    // may do early), the check as far as the samples flown of its own.
    // Other choices: the aircraft flown over the budgets of the stages
    // (RobustTuningBudget), a stage that ends early counting as all of its
    // budget.
    double Share() const;

private:
    double NominalShare() const;
    TRegimeTuningOutcome RunNominal(const TRunControl& control);
    TRegimeTuningOutcome RunChosen(const TRunControl& control);
    // Begins a stage of the other choices.
    void Begin(const TRunControl& control, TRegimeTuningStage stage);
    // Ends a stage of the other choices: its whole budget counts as flown.
    void End(TDesignKind kind);

    const TRegimeTuningSettings settings_;
    const std::optional<TRegimeRobustnessSettings> robustness_;
    const TProjectTuningChoice choice_;
    const TRobustTuningSettings robust_;
    const std::uint64_t budget_;  // of the search, or of all the stages
    const std::uint64_t samples_; // of the robustness check
    // Of the other choices, flown_ counts over all the stages.
    std::atomic<std::uint64_t> flown_{0}, checked_{0};
    std::uint64_t ended_ = 0; // the budgets of the stages that have ended
    std::atomic<TRegimeTuningStage> stage_{TRegimeTuningStage::Tuning};
};

} // namespace pitchap
