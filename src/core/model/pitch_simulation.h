// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch step response of the closed loop, integrated with the explicit
// Euler method.
#pragma once

#include "core/model/design.h"

#include <numbers>

namespace pitchap {

// The first sample of every run, h(0): the initial angle of attack of one
// degree, in radians (x2 = -1, a unit step of the commanded pitch angle). The
// second, h(0.01 s), is always 0: the first step adds H * wz = H * 0 to x2.
inline constexpr double FirstSampleValue = std::numbers::pi / 180.0;

class TSampleArray;

// Simulates 10000 samples, 0.01 s apart, of h(t) for the loop of design d
// (its coefficients and mu, iv, nu; Tnu unused) into Teta. Each sample is
// stored as soon as it is computed; an arithmetic error ends the run at the
// operation where it arises, leaving the earlier samples new and the later
// ones as they were.
void SimulateStepResponse(const TDesign& d, TSampleArray& Teta);

// The same run, the same samples, and the autopilot's peak command per unit
// step: the largest |mu*wz + iv*x2 + nu*x1| over the states of the 10000
// samples (iv at the first, where x2 = -1). Written when the run completes;
// NaN once a command is NaN.
void SimulateStepResponse(const TDesign& d, TSampleArray& Teta, double& peak_command);

} // namespace pitchap
