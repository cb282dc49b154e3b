// SPDX-License-Identifier: GPL-3.0-or-later
// The eight regimes' designs flown in every regime, as pitchap-cli prints
// it with --cross-regimes.
#pragma once

#include "core/analysis/regime_cross_table.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap::cli {

// Two 8 x 8 tables, overshoot in % and 5 % settling time in s: a row per
// regime the gear ratios were designed for, a column per regime flown in.
// A response that does not settle within 1 ± 5 % shows "–" in both.
std::string FormatCrossRegimes(const TRegimeCrossTable& table, const TFormatSettings& format);

// design_regime, flight_regime, overshoot_percent, settling_time_5_s,
// settling_time_2_s, peak, final_value: one line per pair, an absent
// figure (or every figure of a failed run) an empty field.
std::string FormatCrossRegimesCsv(const TRegimeCrossTable& table, const TFormatSettings& format);

} // namespace pitchap::cli
