// SPDX-License-Identifier: GPL-3.0-or-later
// The summary of a Monte Carlo run as pitchap-cli prints it: a table for
// people, or a header line and one CSV line for scripts.
#pragma once

#include "core/text/format_settings.h"
#include "core/uncertainty/monte_carlo.h"

#include <string>

namespace pitchap::cli {

// preset: the flight regime of the nominal coefficients, or -1.
std::string FormatSummary(const TMonteCarloSummary& summary, const TMonteCarloSettings& settings,
                          int preset, const TFormatSettings& format);

std::string FormatSummaryCsv(const TMonteCarloSummary& summary, const TMonteCarloSettings& settings,
                             int preset, const TFormatSettings& format);

} // namespace pitchap::cli
