// SPDX-License-Identifier: GPL-3.0-or-later
// How well the explicit Euler method at the simulation's step follows the
// continuous closed loop.
#pragma once

#include "core/analysis/closed_loop_poles.h"
#include "core/model/sample_array.h"

namespace pitchap {

// max |1 + lambda*H| over the poles: the factor by which one Euler step
// multiplies each mode. Above 1 the Euler run grows without bound, even
// where the loop itself is stable. NaN where a pole could not be computed.
double EulerGrowthFactor(const TClosedLoopPoles& poles, double H);

// The largest |euler[k] - exact[k]| over k = 2 ... 10000 (sample 1 of the
// Euler run holds pi/180 by design, not h(0)). NaN when a difference is NaN.
double EulerMaxError(const TSampleArray& euler, const TSampleArray& exact);

} // namespace pitchap
