// SPDX-License-Identifier: GPL-3.0-or-later
// The loop's frequency response: L(j*w) with the loop broken at the
// elevator, the sensitivity S = 1 / (1 + L) and the complementary
// sensitivity T = L / (1 + L), on a logarithmic grid of frequencies.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <complex>
#include <vector>

namespace pitchap {

struct TFrequencyPoint {
    double omega_rad_s = 0;
    std::complex<double> L;
    double l_mag_db = 0;    // 20*log10|L|
    double l_phase_deg = 0; // arg L, continuous along the grid
    double s_mag_db = 0;    // 20*log10|S|
    double t_mag_db = 0;    // 20*log10|T|
};

// count (>= 2) frequencies spaced evenly on a logarithmic axis from
// omega_from to omega_to (both > 0), both included. The phase starts at its
// principal value in (-180, 180] and then moves less than 180 degrees from
// one point to the next. S and T come from L's numerator N and denominator
// D as D / (D + N) and N / (D + N), accurate also where |L| is huge.
std::vector<TFrequencyPoint> FrequencyResponse(const TDesign& d, double omega_from, double omega_to,
                                               int count);

} // namespace pitchap
