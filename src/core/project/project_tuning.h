// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning for all regimes as a project keeps it, and back: the settings
// of a tuning under the project's choice, the choice of given settings, and
// one set of a schedule (or of the closed form) with its shares. The
// windows and pitchap-cli both go through these.
#pragma once

#include "core/project/project.h"
#include "core/tuning/robust_tuning.h"

namespace pitchap {

// The settings of TuneFixedSet and the others for the search s under
// choice (whose per_regime says which of them run, not how).
TRobustTuningSettings RobustTuningSettingsOf(const TRegimeTuningSettings& s,
                                             const TProjectTuningChoice& choice);

// The choice that gives s again, with per_regime as given.
TProjectTuningChoice TuningChoiceOf(const TRobustTuningSettings& s, bool per_regime);

// A set tuned or designed for one regime: its regime, ratios, verdict,
// nominal settling time and shares (the first regime's, where there are
// several; none where a list is empty).
TProjectScheduledSet ScheduledSetOf(const TRobustSet& set);

// Kept sets as a design, as Summarise sums up the sets they were made of.
TDesignSummary Summarise(const std::vector<TProjectScheduledSet>& sets);

} // namespace pitchap
