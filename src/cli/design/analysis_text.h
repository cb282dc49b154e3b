// SPDX-License-Identifier: GPL-3.0-or-later
// The closed-loop analysis of a design as pitchap-cli prints it with
// --analysis.
#pragma once

#include "cli/output/text_table.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap::cli {

// The poles as a small table, then one quantity per line, more_rows last
// in the same columns. An infinite margin is "inf"; what does not exist is
// "none".
std::string FormatAnalysis(const TClosedLoopAnalysis& a, const TFormatSettings& format,
                           const std::vector<TTextRow>& more_rows = {});

// pole1_re, pole1_im, pole1_zeta, pole1_wn_rad_s, ... pole4_wn_rad_s, stable,
// gain_margin_db, phase_crossover_rad_s, phase_margin_deg,
// gain_crossover_rad_s, delay_margin_s, euler_growth, euler_max_error, then
// the exact response's figures with the prefix exact_.
TTextRow AnalysisCsvHeader();

// The cells under those names: an infinite margin is "inf", what does not
// exist an empty field.
TTextRow AnalysisCsvCells(const TClosedLoopAnalysis& a, const TFormatSettings& format);

} // namespace pitchap::cli
