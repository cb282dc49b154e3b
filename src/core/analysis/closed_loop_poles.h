// SPDX-License-Identifier: GPL-3.0-or-later
// The poles of the closed loop (the eigenvalues of its state matrix) with
// their damping and natural frequency.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <array>

namespace pitchap {

struct TPole {
    double re = 0, im = 0;
    double zeta = 0;     // damping ratio -re / |lambda| (NaN for a pole at 0)
    double wn_rad_s = 0; // natural frequency |lambda|
};

struct TClosedLoopPoles {
    // Sorted by real part, most negative first; within a complex pair the
    // one with the negative imaginary part first. All NaN where the state
    // matrix holds a value that is not finite.
    std::array<TPole, 4> poles;
    // Every pole in the open left half-plane: every real part below zero,
    // or, where a pole lies within rounding of the imaginary axis, the
    // Hurwitz test of the characteristic polynomial (hurwitz_stability.h).
    bool stable = false;
};

TClosedLoopPoles ClosedLoopPoles(const TDesign& d);

} // namespace pitchap
