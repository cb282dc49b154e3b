// SPDX-License-Identifier: GPL-3.0-or-later
// Stability margins of the loop transfer function L(j*omega), omega > 0,
// and its Bode diagram.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <optional>
#include <vector>

namespace pitchap {

struct TLoopMargins {
    // -20*log10|L| at the phase crossover (L real and negative) whose margin
    // is smallest in absolute value; +infinity when L never crosses the
    // negative real axis, and then no crossover frequency.
    double gain_margin_db = 0;
    std::optional<double> phase_crossover_rad_s;
    // 180 + arg L in degrees, wrapped into (-180, 180], at the gain
    // crossover (|L| = 1) whose margin is smallest in absolute value (the
    // crossing nearest to instability); absent, with its frequency, when
    // |L| never equals 1.
    std::optional<double> phase_margin_deg;
    std::optional<double> gain_crossover_rad_s;
    // Phase margin in radians over the gain-crossover frequency: the pure
    // time delay that brings the loop to the stability limit. Present only
    // for a positive phase margin.
    std::optional<double> delay_margin_s;
};

TLoopMargins ComputeLoopMargins(const TLoopDesign& d);

struct TBodePoint {
    double omega_rad_s = 0;
    double magnitude_db = 0; // 20*log10|L(j*omega)|
    double phase_deg = 0;    // arg L(j*omega), continuous along the grid
};

// L(j*omega) at count frequencies spaced evenly on a logarithmic axis from
// omega_from to omega_to (both > 0, count >= 2). The phase starts at its
// principal value in (-180, 180] and is then unwrapped: each point differs
// from the one before by less than 180 degrees.
std::vector<TBodePoint> BodeDiagram(const TLoopDesign& d, double omega_from, double omega_to,
                                    int count);

} // namespace pitchap
