// SPDX-License-Identifier: GPL-3.0-or-later
// The closed loop of closed_loop_model.h as dx/dt = A x, with Eigen's
// matrices. Only the files that compute with A include it (and Eigen): the
// loop's polynomials and transfer function need neither.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <Eigen/Core>

namespace pitchap {

// dx/dt = A x with
//   A = [[-(C3*mu + C1 + C5), -C3*nu, -(C2 - C4*C5), -C3*iv],
//        [0, 0, 0, 1],
//        [1, 0, -C4, 0],
//        [1, 0, 0, 0]].
Eigen::Matrix4d StateMatrix(const TDesign& d);

// x(0) = (0, 0, pi/180, -1): one degree of angle of attack and a unit step
// of the commanded pitch angle. The response is h = x2 + 1.
Eigen::Vector4d InitialState();

} // namespace pitchap
