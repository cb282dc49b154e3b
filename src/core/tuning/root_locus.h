// SPDX-License-Identifier: GPL-3.0-or-later
// The root locus of one gear ratio: the closed-loop poles as that ratio runs
// from 0 to an end value, the other two fixed.
#pragma once

#include "core/analysis/closed_loop_poles.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/stability_ranges.h"

#include <vector>

namespace pitchap {

struct TLocusPoint {
    double value = 0;       // of the ratio
    TClosedLoopPoles poles; // sorted as ClosedLoopPoles sorts them
    bool stable = false;    // value lies inside a stability range of the ratio
    bool boundary = false;  // a value where the loop changes stability
};

struct TRootLocus {
    TGearRatio ratio = TGearRatio::Mu;
    double end = 0;
    // From 0 towards end (increasing for a positive end), at least count
    // points: both ends, the values spaced so that the poles move about
    // equally far from one point to the next (denser where they move fast),
    // the design's own value when it lies in the span, and every stability
    // boundary in the span.
    std::vector<TLocusPoint> points;
};

// ranges: StabilityRanges(d, ratio), which decide each point's stable and
// boundary. count >= 2; an end of 0 or one that is not finite gives the
// span 0 ... 1.
TRootLocus RootLocus(const TDesign& d, TGearRatio ratio, double end, int count,
                     const std::vector<TStabilityInterval>& ranges);

// The end of the span shown for a ratio: 10 times its current value, or,
// when that is 0, 10 times the designed one, or else 1.
double RootLocusEnd(double current, double designed);

} // namespace pitchap
