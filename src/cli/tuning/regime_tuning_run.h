// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --tune-regimes: one gear-ratio set for the chosen flight
// regimes, each regime's figures against the requirements, and with
// --spread, --samples-per-regime or --seed the set's robustness in each.
#pragma once

#include "cli/options/command_line.h"
#include "cli/output/text_table.h"
#include "core/project/project.h"
#include "core/text/format_settings.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"

#include <optional>
#include <string>
#include <vector>

namespace pitchap::cli {

// The CSV header, one line (without the line end).
extern const char* const RegimeTuningCsvHeader;

// The result as text for people or as CSV (one row per regime: regime, mu,
// iv, nu, overshoot_percent, settling_time_5_s, settling_time_2_s,
// phase_margin_deg, gain_margin_db, delay_margin_s, sensitivity_peak,
// peak_command, meets (yes/no), and with robustness robust_share_percent).
// An absent figure is an empty cell, an infinite one "inf".
std::string FormatRegimeTuning(const TRegimeTuning& t,
                               const std::optional<std::vector<TRegimeRobustness>>& robustness,
                               bool csv, const TFormatSettings& f);

// The pieces of that text, for the robust tuning's text to build on: the
// lines before the table (the set, its worst 5 % settling time, whether it
// meets), the table's rows (the column names first) and the CSV's rows
// (the header first).
std::string RegimeTuningHeading(const TRegimeTuning& t, const TFormatSettings& f);
std::vector<TTextRow> RegimeTuningRows(const TRegimeTuning& t, const TFormatSettings& f);
std::vector<TTextRow> RegimeTuningCsvRows(const TRegimeTuning& t, const TFormatSettings& f);

// The regimes, requirements and threads of the search: those given, else
// those of project (or null), else the defaults.
TRegimeTuningSettings RegimeTuningSettingsOf(const TCommandLine& cl, const TProject* project);

// What the set misses, regime by regime: "regime 7: damping ratio 0.42
// (at least 0.5), ...; regime 3: ..."; empty when it meets everything.
std::string UnmetRequirementsText(const TRegimeTuning& t, const TFormatSettings& f);

// Tunes, prints the result to standard output and returns the exit status:
// 0 when every regime meets the requirements, else 1 after a message on
// standard error that says what could not be met. With --robust or
// --schedule, RunRobustTuningCommand does the work.
// The regimes and requirements are those given, else those of project (the
// one --project named, read; else null), else the defaults. With
// --save-project the result is written as a project before it is printed.
int RunRegimeTuningCommand(const TCommandLine& cl, const TProject* project,
                           const TFormatSettings& f);

} // namespace pitchap::cli
