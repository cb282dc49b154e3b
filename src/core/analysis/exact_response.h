// SPDX-License-Identifier: GPL-3.0-or-later
// The continuous step response of the closed loop, from the matrix
// exponential: h(t) = x2(t) + 1 with x(t) = exp(A t) x(0), at the sample
// times of the simulation.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/model/sample_array.h"

namespace pitchap {

// Sample k of h holds h((k - 1) * H) with the simulation's step H
// (SimulationStep), k = 1 ... 10000; sample 1 is h(0) = 0. An unstable
// loop may grow to infinity (and then NaN); nothing is raised.
void ExactStepResponse(const TDesign& d, TSampleArray& h);

} // namespace pitchap
