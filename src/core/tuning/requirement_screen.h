// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a loop meets the requirements on its poles and its frequency
// response (stability, damping, phase, gain and delay margins, Ms), decided
// for one sample among many: the robustness check screens thousands of
// drawn aircraft, and it needs the verdict, not the figures.
//
// The verdict is CheckRequirements' from ClosedLoopPoles, ComputeLoopMargins
// and RobustnessPeaks, taken without them:
//   - stability and damping >= zeta: every root of the characteristic
//     polynomial p lies in the sector |arg(-s)| <= acos(zeta), that is
//     p(e^(j*phi)*s), phi = asin(zeta), has every root in the left
//     half-plane, which the Hurwitz test of the real polynomial
//     p(e^(j*phi)*s) * p(e^(-j*phi)*s) decides;
//   - margins: the same crossover polynomials in u = w^2 as
//     ComputeLoopMargins, their positive roots isolated by RealRootsBetween
//     instead of a companion-matrix solver;
//   - Ms <= M: |D + N|^2 - |D|^2 / M^2 has no root u > 0 (it is positive
//     at u = 0 and as u grows).
// The two agree except for a figure within rounding of its limit, or a
// crossover where |L| or arg L only touches its level.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/tuning/design_requirements.h"

namespace pitchap {

bool MeetsLoopRequirements(const TDesign& d, const TDesignRequirements& r);

} // namespace pitchap
