// SPDX-License-Identifier: GPL-3.0-or-later
// The gear-ratio design: from the five coefficients C1 … C5 of the
// aircraft's linear pitch model, the autopilot's gear ratios mu, iv, nu and
// Tnu.
#pragma once

#include "core/model/design.h"

namespace pitchap {

// Raises EInvalidOp, EZeroDivide or EOverflow (core/model/errors.h) at the
// step that fails. Every operation is one checked IEEE operation, left
// operand first, in the order of the formulas as written, so that the same
// coefficients give the same bits, and the same error at the same step, on
// every path.
TGearRatios DesignGearRatios(const TCoefficients& c);

// The coefficients with their designed gear ratios.
TDesign DesignFor(const TCoefficients& c);

// DesignGearRatios, writing mu, iv, nu and Tnu into ratios one by one as
// each is computed: when a step fails, the ratios computed before it keep
// their new values and the others are left as they were.
void DesignGearRatiosInto(const TCoefficients& c, TGearRatios& ratios);

} // namespace pitchap
