// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/project_tuning.h"

#include <algorithm>

namespace pitchap {

// Every field of choice is copied except per_regime, which this function does not read.
TRobustTuningSettings RobustTuningSettingsOf(const TRegimeTuningSettings& s,
                                             const TProjectTuningChoice& choice) {
    TRobustTuningSettings r;
    r.search = s;
    r.robust = choice.robust;
    r.spread_percent = choice.spread_percent;
    r.samples_per_regime = choice.samples_per_regime;
    r.seed = choice.seed;
    r.check_seed = choice.check_seed;
    r.check_samples_per_regime = choice.check_samples_per_regime;
    r.required_share_percent = choice.required_share_percent;
    return r;
}

// This copies the same seven fields that RobustTuningSettingsOf copies, in the other direction. So
// TuningChoiceOf(RobustTuningSettingsOf(s, c), c.per_regime) gives back c's values in those fields
// and in per_regime.
TProjectTuningChoice TuningChoiceOf(const TRobustTuningSettings& s, bool per_regime) {
    TProjectTuningChoice choice;
    choice.robust = s.robust;
    choice.per_regime = per_regime;
    choice.spread_percent = s.spread_percent;
    choice.samples_per_regime = s.samples_per_regime;
    choice.seed = s.seed;
    choice.check_seed = s.check_seed;
    choice.check_samples_per_regime = s.check_samples_per_regime;
    choice.required_share_percent = s.required_share_percent;
    return choice;
}

TProjectScheduledSet ScheduledSetOf(const TRobustSet& set) {
    TProjectScheduledSet s;
    // With no figures, the regime keeps its default value.
    if (!set.tuning.figures.empty())
        s.regime = set.tuning.figures.front().regime;
    // The fourth ratio is always written as 0.
    s.ratios = {set.tuning.ratios.mu, set.tuning.ratios.iv, set.tuning.ratios.nu, 0};
    s.meets = set.meets;
    s.settling_5_s = set.tuning.worst_settling_5_s;
    if (!set.tuning_shares.empty())
        s.tuning_share_percent = set.tuning_shares.front().share_percent;
    if (!set.fresh_shares.empty())
        s.fresh_share_percent = set.fresh_shares.front().share_percent;
    return s;
}

// An empty list gives the default summary. Otherwise meets holds only if every set meets, and the
// fresh share is the smallest. The settling time is the largest only while every set has one, so a
// single missing time clears it for good. For example, 1.2 and 0.8 give 1.2, while 1.2, none and
// 0.9 give none.
TDesignSummary Summarise(const std::vector<TProjectScheduledSet>& sets) {
    TDesignSummary d;
    if (sets.empty())
        return d;
    d.meets = true;
    d.least_fresh_share_percent = sets.front().fresh_share_percent;
    d.worst_settling_5_s = 0.0;
    for (const TProjectScheduledSet& set : sets) {
        d.meets = d.meets && set.meets;
        d.least_fresh_share_percent =
            std::min(d.least_fresh_share_percent, set.fresh_share_percent);
        if (d.worst_settling_5_s && set.settling_5_s)
            d.worst_settling_5_s = std::max(*d.worst_settling_5_s, *set.settling_5_s);
        else
            d.worst_settling_5_s.reset();
    }
    return d;
}

} // namespace pitchap
