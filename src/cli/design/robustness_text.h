// SPDX-License-Identifier: GPL-3.0-or-later
// The robustness figures that --analysis adds to a design: the sensitivity
// peaks, the disk margin and the peak command.
#pragma once

#include "cli/output/text_table.h"
#include "core/text/format_settings.h"
#include "core/tuning/robustness_peaks.h"

#include <optional>

namespace pitchap::cli {

struct TRobustnessFigures {
    std::optional<TRobustnessPeaks> peaks; // a stable loop's
    std::optional<double> peak_command;    // a completed Euler run's
};

// One label and value per line; what does not exist is "none", an
// infinite value "inf".
std::vector<TTextRow> RobustnessRows(const TRobustnessFigures& r, const TFormatSettings& format);

// sensitivity_peak, sensitivity_peak_rad_s, complementary_peak,
// complementary_peak_rad_s, disk_margin, disk_gain_margin_db,
// disk_phase_margin_deg, peak_command.
TTextRow RobustnessCsvHeader();

// The cells under those names: empty for what does not exist, "inf" for an
// infinite value.
TTextRow RobustnessCsvCells(const TRobustnessFigures& r, const TFormatSettings& format);

} // namespace pitchap::cli
