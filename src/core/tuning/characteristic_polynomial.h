// SPDX-License-Identifier: GPL-3.0-or-later
// The characteristic polynomial of the closed loop (hurwitz_stability.h) as
// a function of one gear ratio: each coefficient is affine in each ratio.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/analysis/hurwitz_stability.h"
#include "core/tuning/gear_ratio.h"

namespace pitchap {

// The coefficients as a_k = at_zero[k] + slope[k] * g in one ratio g, the
// others as the design has them.
struct TAffineQuartic {
    TQuartic at_zero, slope;
};

TAffineQuartic CharacteristicPolynomialIn(const TDesign& d, TGearRatio g);

} // namespace pitchap
