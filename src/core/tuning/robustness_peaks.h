// SPDX-License-Identifier: GPL-3.0-or-later
// How robust a stable loop is: the peaks of the sensitivity S = 1 / (1 + L)
// and the complementary sensitivity T = L / (1 + L) over all frequencies,
// and the balanced disk margin.
//
// L is strictly proper with a double integrator, so |S| -> 1 as w -> inf and
// |T| -> 1 as w -> 0: where no peak inside exceeds 1, the supremum is 1,
// approached at w = inf (S) or w = 0 (T).
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <optional>

namespace pitchap {

struct TRobustnessPeaks {
    double sensitivity_peak = 1;         // Ms = sup |S(jw)|
    double sensitivity_peak_rad_s = 0;   // where; +infinity for the limit
    double complementary_peak = 1;       // Mt = sup |T(jw)|
    double complementary_peak_rad_s = 0; // where; 0 for the limit
    // alpha = 2 / sup |S(jw) - T(jw)|: the loop stays stable for every gain
    // in the disk of the balanced disk margin.
    double disk_margin = 0;
    // 20*log10((2 + alpha) / (2 - alpha)); +infinity when alpha >= 2.
    double disk_gain_margin_db = 0;
    // 2*atan(alpha / 2) in degrees.
    double disk_phase_margin_deg = 0;
};

// The peaks of a stable loop (TClosedLoopPoles::stable), nothing for one
// that is not or whose transfer function overflows. Each supremum is the largest value of the
// function at the stationary points of its square, the positive roots of a polynomial in u = w^2,
// refined by Newton's method; a logarithmic sweep checks that no larger value lies between them (a
// larger one found there is refined by a golden-section search).
std::optional<TRobustnessPeaks> RobustnessPeaks(const TDesign& d);

} // namespace pitchap
