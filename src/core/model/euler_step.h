// SPDX-License-Identifier: GPL-3.0-or-later
// One explicit Euler step of the closed pitch loop with every operation
// checked: the slow path that a run takes when a step's result is not
// finite, so that the error arises at the operation that causes it.
#pragma once

namespace pitchap {

struct TEulerState {
    double Wz; // pitch rate
    double Al; // angle of attack
    double X1; // integral of x2
    double X2; // pitch-angle deviation from the commanded value
};

struct TEulerModel {
    double C1, C2, C3, C4, C5, mu, iv, nu, H;
};

// The step from the previous state pr; raises EInvalidOp or EOverflow at the
// operation that fails. Quiet NaN operands pass into the result.
TEulerState CheckedEulerStep(const TEulerModel& m, const TEulerState& pr);

} // namespace pitchap
