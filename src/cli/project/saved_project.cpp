// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/project/saved_project.h"

#include "core/model/flight_regimes.h"
#include "core/project/project_tuning.h"
#include "core/tuning/gear_ratio.h"

namespace pitchap::cli {

TProject DesignProject(const TOneDesign& design, const TGearRatios& used, const TProject* from) {
    // A given project is copied whole so its other keys survive; only without one do the
    // coefficients and the regime come from the design.
    TProject p = from ? *from : TProject{};
    if (!from) {
        p.coefficients = design.coefficients;
        // A negative preset means none, leaving the regime of TProject{}.
        if (design.preset >= 0)
            p.regime = design.preset;
    }
    // The three used ratios replace the project's, and the fourth is set to 0.
    p.ratios = {used.mu, used.iv, used.nu, 0};
    for (TGearRatio g : AllGearRatios)
        p.set_by_hand[static_cast<std::size_t>(g)] = design.set[g].has_value();
    return p;
}

TProject RegimeTuningProject(const TRegimeTuning& tuning, const std::vector<int>& regimes,
                             const TDesignRequirements& requirements,
                             const std::optional<TRegimeRobustnessSettings>& robustness_settings,
                             const std::optional<std::vector<TRegimeRobustness>>& robustness,
                             const TProject* from) {
    TProject p = from ? *from : TProject{};
    if (!from) {
        // Without a project, the first listed regime gives both coefficients and regime, so
        // regimes must not be empty.
        p.coefficients =
            TCoefficients::Of(FlightRegimes[static_cast<std::size_t>(regimes.front())].C);
        p.regime = regimes.front();
    }
    p.ratios = {tuning.ratios.mu, tuning.ratios.iv, tuning.ratios.nu, 0};
    // All three tuned ratios are marked as set by hand.
    p.set_by_hand = {true, true, true};
    p.requirements = requirements;
    p.regime_tuning.regimes = regimes;
    TProjectRegimeTuningResult result;
    result.ratios = p.ratios;
    result.meets = tuning.meets;
    result.worst_settling_5_s = tuning.worst_settling_5_s;
    // Robustness is stored only when both its settings and its figures are given; with either
    // missing, neither is kept.
    if (robustness_settings && robustness) {
        result.robustness_settings = *robustness_settings;
        result.robustness = *robustness;
    }
    p.regime_tuning.result = result;
    // A nominal set for all the regimes: no schedule of an earlier tuning
    // stays beside it.
    p.regime_tuning.choice.robust = false;
    p.regime_tuning.choice.per_regime = false;
    p.regime_tuning.schedule.clear();
    p.regime_tuning.closed_form.clear();
    return p;
}

namespace {

std::vector<TProjectScheduledSet> ScheduledSets(const std::vector<TRobustSet>& sets) {
    std::vector<TProjectScheduledSet> saved;
    // The sets keep the order they came in.
    for (const TRobustSet& set : sets)
        saved.push_back(ScheduledSetOf(set));
    return saved;
}

} // namespace

TProject RobustTuningProject(const TRobustTuningSettings& s, const TRobustSet& fixed,
                             const std::vector<TRobustSet>& schedule,
                             const std::vector<TRobustSet>& closed_form, const TProject* from) {
    // The base takes the fixed set's tuning, with s.FreshDraws() as the check's settings and the
    // fixed set's fresh shares as its figures; parts are then overwritten.
    TProject p = RegimeTuningProject(fixed.tuning, s.search.regimes, s.search.requirements,
                                     s.FreshDraws(), fixed.fresh_shares, from);
    // RegimeTuningProject always fills result, so it is edited in place here.
    TProjectRegimeTuningResult& result = *p.regime_tuning.result;
    // The fixed set's own verdict replaces the tuning's, and the shares on the tuning draws are
    // added.
    result.meets = fixed.meets;
    result.tuning_robustness = fixed.tuning_shares;
    // The choice and the schedule that RegimeTuningProject cleared are set again, from s and from
    // whether the schedule has sets.
    p.regime_tuning.choice = TuningChoiceOf(s, !schedule.empty());
    p.regime_tuning.schedule = ScheduledSets(schedule);
    p.regime_tuning.closed_form = ScheduledSets(closed_form);
    return p;
}

} // namespace pitchap::cli
