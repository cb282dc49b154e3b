// SPDX-License-Identifier: GPL-3.0-or-later
// Reducing a line of many points to those that a raster of pixel columns can
// show: a chart 475 pixels wide draws 10000 samples as at most a few
// hundred columns, and each column of a line drawn through consecutive
// points shows only where the line enters it, its lowest and highest point
// and where it leaves. Those four points per column (two where the line is
// monotonic there, the usual case) draw the same picture as all of them.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace pitchap {

// Where the x values of a line land on a raster: x_min lies at device pixel
// left, x_max at left + width; between them linearly in x, or in log10 x on
// a logarithmic axis.
struct TPixelColumns {
    double x_min = 0.0;
    double x_max = 1.0;
    double left = 0.0;
    double width = 0.0;
    bool log_x = false;

    friend bool operator==(const TPixelColumns&, const TPixelColumns&) = default;
};

// Of count points (x(i), y(i)), i = 0 … count - 1, with x ascending, writes
// to indices (ascending) those that draw the same line on the raster: in
// each pixel column from x_min to x_max the first, lowest, highest and last
// point, and the nearest point on either side outside the range, from which
// the line enters and to which it leaves the plot. A point whose y (or
// whose place on the raster) is not finite is left out: a line cannot be
// drawn through it. Without a raster to reduce to (width not above 0, an x
// range that is empty, not finite or too narrow to divide by, or a raster
// reaching beyond 10^15 pixels) every index is written.
template <class XAt, class YAt>
void ReduceLine(int count, XAt x, YAt y, const TPixelColumns& columns, std::vector<int>& indices) {
    indices.clear();
    auto place = [&columns](double value) { return columns.log_x ? std::log10(value) : value; };
    const double from = place(columns.x_min);
    const double to = place(columns.x_max);
    constexpr double Largest = 1e15;
    const double scale = columns.width / (to - from);
    if (!(columns.width > 0.0) || !(to > from) || !std::isfinite(from) || !std::isfinite(to) ||
        !std::isfinite(to - from) || !std::isfinite(scale) ||
        !(std::fabs(columns.left) < Largest) || !(columns.left + columns.width < Largest)) {
        indices.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            indices.push_back(i);
        return;
    }

    // The points within the range: first with x >= x_min, last with x <= x_max.
    auto first_not_below = [&](double limit, bool inclusive) {
        int low = 0;
        int high = count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (inclusive ? x(middle) < limit : x(middle) <= limit)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    const int begin = first_not_below(columns.x_min, true);
    const int end = first_not_below(columns.x_max, false);
    auto drawable = [&](int i) { return std::isfinite(y(i)) && std::isfinite(place(x(i))); };

    for (int i = begin - 1; i >= 0; --i)
        if (drawable(i)) {
            indices.push_back(i);
            break;
        }

    bool open = false;
    std::int64_t column = 0;
    int first = 0, lowest = 0, highest = 0, last = 0;
    auto close = [&] {
        if (!open)
            return;
        const int low = lowest < highest ? lowest : highest;
        const int high = lowest < highest ? highest : lowest;
        for (const int i : {first, low, high, last})
            if (indices.empty() || indices.back() < i)
                indices.push_back(i);
    };
    // Within the range x, and so its place, is finite, and so is the column
    // it lands in, which lies within the raster's bounds checked above.
    double low_y = 0.0, high_y = 0.0;
    auto scan = [&](auto place_of) {
        for (int i = begin; i < end; ++i) {
            const double value = y(i);
            if (!std::isfinite(value))
                continue;
            const double at = columns.left + (place_of(x(i)) - from) * scale;
            std::int64_t in = static_cast<std::int64_t>(at); // floor(at), without a call
            if (static_cast<double>(in) > at)
                --in;
            if (!open || in != column) {
                close();
                open = true;
                column = in;
                first = lowest = highest = last = i;
                low_y = high_y = value;
                continue;
            }
            last = i;
            if (value < low_y) {
                lowest = i;
                low_y = value;
            }
            if (value > high_y) {
                highest = i;
                high_y = value;
            }
        }
    };
    if (columns.log_x)
        scan([](double value) { return std::log10(value); });
    else
        scan([](double value) { return value; });
    close();

    for (int i = end; i < count; ++i)
        if (drawable(i)) {
            indices.push_back(i);
            break;
        }
}

} // namespace pitchap
