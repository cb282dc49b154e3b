// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --root-locus, --stability-ranges and --frequency-response:
// one design (its gear ratios as designed or set by hand) seen as a tuner
// sees it.
#pragma once

#include "cli/options/command_line.h"
#include "core/project/project.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap::cli {

// The view asked for, as CSV with --csv or as aligned text after the gear
// ratios used. Raises the design's error.
//   --root-locus R: gain_value, pole1_re, pole1_im ... pole4_im, stable
//     (yes/no): the poles sorted as --analysis sorts them, at least 200
//     values from 0 to 10 times R's value, the stability boundaries there
//     included (in the text marked "boundary").
//   --stability-ranges: gear_ratio, from, to: one row per maximal interval
//     of a ratio's value, the others fixed, on which the loop is stable;
//     "-inf"/"inf" where unbounded.
//   --frequency-response: omega_rad_s, l_re, l_im, l_mag_db, l_phase_deg,
//     s_mag_db, t_mag_db at 400 frequencies spaced evenly in log from 0.001
//     to 1000 rad/s, the phase continuous.
// project is the one --project named, read (else null).
std::string TuningViewText(const TCommandLine& cl, const TProject* project,
                           const TFormatSettings& format);

} // namespace pitchap::cli
