// SPDX-License-Identifier: GPL-3.0-or-later
// One explicit Euler step of the closed pitch loop with every operation
// checked: the slow path that a run takes when a step's result is not
// finite, so that the error arises at the operation that causes it.
#pragma once

#include "core/model/design.h"

namespace pitchap {

struct TEulerState {
    double Wz; // pitch rate
    double Al; // angle of attack
    double X1; // integral of x2
    double X2; // pitch-angle deviation from the commanded value
};

// The step of length H from the previous state pr of the loop of design d
// (its Tnu unused); raises EInvalidOp or EOverflow at the operation that
// fails. Quiet NaN operands pass into the result.
TEulerState CheckedEulerStep(const TDesign& d, double H, const TEulerState& pr);

} // namespace pitchap
