// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/regime_tuning_work.h"

#include "app/work/background_run.h"

#include <algorithm>
#include <utility>

namespace pitchap {

namespace {

// Sums the budgets of just the stages RunChosen runs: the fixed set always, and the schedule and
// the closed form only per regime. Share therefore reaches 1 only once the last stage that runs
// has ended.
std::uint64_t ChosenBudget(const TRobustTuningSettings& s, bool per_regime) {
    std::uint64_t budget = RobustTuningBudget(s, TDesignKind::FixedSet);
    if (per_regime)
        budget += RobustTuningBudget(s, TDesignKind::Schedule) +
                  RobustTuningBudget(s, TDesignKind::ClosedForm);
    return budget;
}

} // namespace

// budget_ reads robust_, which is declared, and so initialized, before it. samples_ is the
// robustness check's whole count: e.g. 200 draws per regime over 5 regimes give 1000. It is 0
// without robustness settings.
TRegimeTuningWork::TRegimeTuningWork(const TRegimeTuningSettings& s,
                                     const std::optional<TRegimeRobustnessSettings>& robustness,
                                     const TProjectTuningChoice& choice)
    : settings_(s), robustness_(robustness), choice_(choice),
      robust_(RobustTuningSettingsOf(s, choice)),
      budget_(IsNominalOneSet(choice) ? RegimeTuningBudget(s)
                                      : ChosenBudget(robust_, choice.per_regime)),
      samples_(robustness ? robustness->samples_per_regime * s.regimes.size() : 0) {}

TRegimeTuningOutcome TRegimeTuningWork::Run(const TRunControl& control) {
    return IsNominalOneSet(choice_) ? RunNominal(control) : RunChosen(control);
}

TRegimeTuningOutcome TRegimeTuningWork::RunNominal(const TRunControl& control) {
    TRegimeTuningOutcome outcome;
    control.BeginStage(static_cast<int>(TRegimeTuningStage::Tuning));
    // The search counts the sets it flies into flown_, which Share may read from another thread
    // while this runs.
    outcome.tuning = TuneForRegimes(settings_, control.CancelFlag(), &flown_);
    if (outcome.tuning && robustness_) {
        // stage_ changes before BeginStage, so from here on Share counts the search as wholly
        // done, even if it ended early.
        stage_ = TRegimeTuningStage::Robustness;
        control.BeginStage(static_cast<int>(TRegimeTuningStage::Robustness));
        auto shares =
            RegimeRobustness(outcome.tuning->ratios, settings_.regimes, settings_.requirements,
                             *robustness_, control.CancelFlag(), &checked_);
        if (shares)
            outcome.robustness = std::move(*shares);
        else
            outcome.tuning.reset(); // cancelled half way: no result
    }
    return outcome;
}

void TRegimeTuningWork::Begin(const TRunControl& control, TRegimeTuningStage stage) {
    stage_ = stage;
    control.BeginStage(static_cast<int>(stage));
}

void TRegimeTuningWork::End(TDesignKind kind) {
    // The stage counts as its whole budget even if it ended early. flown_ is set to that sum so
    // the next stage counts on from there: e.g. a fixed-set budget of 100 that stopped at 80
    // leaves flown_ at 100.
    ended_ += RobustTuningBudget(robust_, kind);
    flown_ = ended_;
}

TRegimeTuningOutcome TRegimeTuningWork::RunChosen(const TRunControl& control) {
    TRegimeTuningOutcome outcome;
    const std::atomic<bool>* cancel = control.CancelFlag();
    Begin(control, TRegimeTuningStage::Tuning);
    std::optional<TRobustSet> fixed = TuneFixedSet(robust_, cancel, &flown_);
    // A cancel in any stage returns the empty outcome, even after earlier stages finished. The
    // parts are moved into the outcome only after every stage has run.
    if (!fixed)
        return outcome;
    End(TDesignKind::FixedSet);
    if (choice_.per_regime) {
        Begin(control, TRegimeTuningStage::Schedule);
        auto schedule = TuneSchedule(robust_, cancel, &flown_);
        if (!schedule)
            return outcome;
        End(TDesignKind::Schedule);
        Begin(control, TRegimeTuningStage::ClosedForm);
        auto closed_form = ClosedFormSchedule(robust_, cancel, &flown_);
        if (!closed_form)
            return outcome;
        End(TDesignKind::ClosedForm);
        outcome.schedule = std::move(*schedule);
        outcome.closed_form = std::move(*closed_form);
    }
    outcome.tuning = std::move(fixed->tuning);
    outcome.robustness = std::move(fixed->fresh_shares);
    outcome.tuning_robustness = std::move(fixed->tuning_shares);
    return outcome;
}

double TRegimeTuningWork::NominalShare() const {
    const auto share = [](std::uint64_t done, std::uint64_t total) {
        // A count past its total counts as the total, and a total of 0 gives 0.
        return total > 0 ? static_cast<double>(std::min(done, total)) / static_cast<double>(total)
                         : 0.0;
    };
    const double tuning =
        stage_ == TRegimeTuningStage::Tuning ? share(flown_.load(), budget_) : 1.0;
    if (!robustness_)
        return tuning;
    // Each part weighs half: e.g. in the robustness stage with 250 of 1000 samples checked, 0.5 ×
    // 1 + 0.5 × 0.25 = 0.625.
    return 0.5 * tuning + 0.5 * share(checked_.load(), samples_);
}

double TRegimeTuningWork::Share() const {
    if (IsNominalOneSet(choice_))
        return NominalShare();
    return budget_ > 0 ? static_cast<double>(std::min(flown_.load(), budget_)) /
                             static_cast<double>(budget_)
                       : 0.0;
}

} // namespace pitchap
