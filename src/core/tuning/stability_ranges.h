// SPDX-License-Identifier: GPL-3.0-or-later
// The values of one gear ratio, the other two fixed, for which the closed
// loop is stable: the maximal open intervals, negative values included.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/tuning/gear_ratio.h"

#include <vector>

namespace pitchap {

// The open interval (from, to); from may be -infinity, to +infinity.
struct TStabilityInterval {
    double from = 0, to = 0;
};

// In increasing order, disjoint; two intervals that would meet at a point
// are one. Empty when no value makes the loop stable. The boundaries are
// the real roots of the Hurwitz conditions of the characteristic
// polynomial as polynomials in the ratio (each of degree 2 at most),
// refined by Newton's method on the conditions themselves.
std::vector<TStabilityInterval> StabilityRanges(const TDesign& d, TGearRatio g);

// value lies inside one of the intervals.
bool WithinStabilityRanges(const std::vector<TStabilityInterval>& ranges, double value);

// The finite boundaries of the intervals, in increasing order.
std::vector<double> StabilityBoundaries(const std::vector<TStabilityInterval>& ranges);

} // namespace pitchap
