// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/axis_scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {

namespace {

constexpr int TargetTickCount = 5;
constexpr int MaxTickCount = 21;
// Beyond this magnitude the width of the range itself could overflow.
constexpr double Largest = 1e300;

// 1, 2 or 5 times a power of ten: the nearest at or above x (round_up), or
// the nearest to x.
double NiceNumber(double x, bool round_up) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double fraction = x / power;
    double nice;
    if (round_up)
        nice = fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0;
    else
        nice = fraction < 1.5 ? 1.0 : fraction < 3.0 ? 2.0 : fraction < 7.0 ? 5.0 : 10.0;
    return nice * power;
}

} // namespace

TAxisRange AxisRangeFor(double data_min, double data_max) {
    double low = std::clamp(data_min, -Largest, Largest);
    double high = std::clamp(data_max, -Largest, Largest);
    if (low == high) {
        const double room = low == 0.0 ? 1.0 : std::fabs(low) * 0.1;
        low -= room;
        high += room;
        if (!(low < high)) { // the room was lost to rounding
            low = std::nextafter(low, -std::numeric_limits<double>::infinity());
            high = std::nextafter(high, std::numeric_limits<double>::infinity());
        }
    }
    const TAxisRange plain{low, high, TargetTickCount};

    const double step = NiceNumber(NiceNumber(high - low, true) / (TargetTickCount - 1), false);
    double first = std::floor(low / step);
    if (first * step > low)
        first -= 1.0;
    double last = std::ceil(high / step);
    if (last * step < high)
        last += 1.0;
    const double ticks = last - first + 1.0;
    // Round ticks need a step that the values can still resolve.
    if (!std::isfinite(step) || step <= 0.0 || !(ticks >= 2.0 && ticks <= MaxTickCount))
        return plain;
    const TAxisRange nice{first * step, last * step, static_cast<int>(ticks)};
    if (!(nice.Min <= low && high <= nice.Max && nice.Min < nice.Max))
        return plain;
    return nice;
}

TAxisRange AxisRangeForData(std::span<const double> values) {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (double value : values) {
        if (!std::isfinite(value))
            continue;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    if (low > high)
        return {0.0, 1.0, TargetTickCount};
    return AxisRangeFor(low, high);
}

} // namespace pitchap
