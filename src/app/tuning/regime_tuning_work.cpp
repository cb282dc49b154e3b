// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/regime_tuning_work.h"

#include "app/work/background_run.h"

#include <algorithm>

namespace pitchap {

TRegimeTuningWork::TRegimeTuningWork(const TRegimeTuningSettings& s,
                                     const std::optional<TRegimeRobustnessSettings>& robustness)
    : settings_(s), robustness_(robustness), budget_(RegimeTuningBudget(s)),
      samples_(robustness ? robustness->samples_per_regime * s.regimes.size() : 0) {}

TRegimeTuningOutcome TRegimeTuningWork::Run(const TRunControl& control) {
    TRegimeTuningOutcome outcome;
    control.BeginStage(static_cast<int>(TRegimeTuningStage::Tuning));
    outcome.tuning = TuneForRegimes(settings_, control.CancelFlag(), &flown_);
    if (outcome.tuning && robustness_) {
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

double TRegimeTuningWork::Share() const {
    const auto share = [](std::uint64_t done, std::uint64_t total) {
        return total > 0 ? static_cast<double>(std::min(done, total)) / static_cast<double>(total)
                         : 0.0;
    };
    const double tuning =
        stage_ == TRegimeTuningStage::Tuning ? share(flown_.load(), budget_) : 1.0;
    if (!robustness_)
        return tuning;
    return 0.5 * tuning + 0.5 * share(checked_.load(), samples_);
}

} // namespace pitchap
