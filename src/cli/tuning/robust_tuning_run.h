// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --tune-regimes --robust and --schedule: one set for all the
// chosen regimes tuned for the least share of drawn aircraft that meet the
// requirements, or one set per regime (nominal or robust) compared with the
// closed form per regime and with one set for all; every set checked on
// fresh draws, which decide whether it meets.
#pragma once

#include "cli/options/command_line.h"
#include "core/project/project.h"
#include "core/text/format_settings.h"
#include "core/tuning/robust_tuning.h"

#include <string>
#include <vector>

namespace pitchap::cli {

// The settings of the tuning: the regimes, requirements and threads as for
// --tune-regimes; --robust; the draws and the required share as given, else
// as the project's tuning choice has them (project: the one --project read,
// or null), else the defaults.
TRobustTuningSettings RobustTuningSettingsOf(const TCommandLine& cl, const TProject* project);

// A fixed set as text: the nominal table of --tune-regimes with each
// regime's share on the tuning draws (robust only), on the fresh draws and
// the requirement the fresh draws miss most, then the draws and the least
// fresh share against the required one. As CSV: the rows of --tune-regimes
// with tuning_share_percent (empty when nominal), fresh_share_percent and
// most_missed (empty when none misses).
std::string FormatRobustFixedSet(const TRobustSet& set, const TRobustTuningSettings& s, bool csv,
                                 const TFormatSettings& f);

// A schedule as text: one row per regime (its set, nominal overshoot, 5 %
// settling time and verdict, shares on the tuning draws when robust and on
// the fresh draws, the requirement missed most), then the three designs
// compared (worst nominal 5 % settling time, least fresh share, whether
// every set meets), then the draws. As CSV: the rows (regime, mu, iv, nu,
// overshoot_percent, settling_time_5_s, meets, tuning_share_percent,
// fresh_share_percent, most_missed), an empty line, and the designs
// (design, worst_settling_time_5_s, least_fresh_share_percent, meets).
std::string FormatSchedule(const std::vector<TRobustSet>& schedule,
                           const TDesignSummary& closed_form, const TDesignSummary& fixed_set,
                           const TRobustTuningSettings& s, bool csv, const TFormatSettings& f);

// What a set misses, "; " between the regimes: the nominal requirements
// (as UnmetRequirementsText says them), and a fresh share below the
// required one; empty when it meets.
std::string RobustMissesText(const TRobustSet& set, const TRobustTuningSettings& s,
                             const TFormatSettings& f);

// Tunes, prints the result and returns the exit status: 0 when the set (or
// every set of the schedule) meets, else 1 after a line on standard error
// saying what misses. With --save-project the result is written as a
// project before it is printed.
int RunRobustTuningCommand(const TCommandLine& cl, const TProject* project,
                           const TFormatSettings& f);

} // namespace pitchap::cli
