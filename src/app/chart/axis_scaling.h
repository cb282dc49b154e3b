// SPDX-License-Identifier: GPL-3.0-or-later
// The range of a chart axis that scales to the data it shows.
#pragma once

#include <span>

namespace pitchap {

struct TAxisRange {
    double Min;
    double Max;
    int TickCount; // ticks from Min to Max, both included, evenly spaced
};

// The smallest range on round numbers (ticks 1, 2 or 5 times a power of ten
// apart) that holds every finite value from data_min to data_max. Always a
// finite range with Min < Max: a single value gets room on both sides, and
// values so large or so close together that round ticks cannot be placed
// get the plain range instead.
// data_min and data_max are finite, data_min <= data_max.
TAxisRange AxisRangeFor(double data_min, double data_max);

// The same for the finite values among values; NaN and infinite values are
// not drawn and do not count. Without any finite value: 0 … 1.
TAxisRange AxisRangeForData(std::span<const double> values);

} // namespace pitchap
