// SPDX-License-Identifier: GPL-3.0-or-later
// Simplifying a line for a vector picture (Ramer-Douglas-Peucker): of a line
// through many points, the fewest that a simple split finds such that every
// point left out lies within a tolerance of the line drawn through those
// kept. A step response of 10000 samples drawn 640 units wide keeps a few
// dozen points at a tenth of a unit, and a viewer enlarging the picture
// threefold moves no line by a third of a pixel.
#pragma once

#include <utility>
#include <vector>

namespace pitchap {

// Of count points (x(i), y(i)), all finite, writes to indices (ascending)
// the first and the last, and between them those that keep every point
// within tolerance of the segment of the kept line that spans it. With a
// tolerance not above 0, or fewer than three points, every index is
// written. The distance is to a segment, not to its line: a line that
// turns back along itself keeps the point where it turns.
template <class XAt, class YAt>
void SimplifyLine(int count, XAt x, YAt y, double tolerance, std::vector<int>& indices) {
    indices.clear();
    if (count < 3 || !(tolerance > 0.0)) {
        for (int i = 0; i < count; ++i)
            indices.push_back(i);
        return;
    }
    std::vector<char> keep(static_cast<std::size_t>(count), 0);
    keep.front() = 1;
    keep.back() = 1;
    const double limit = tolerance * tolerance;
    // Spans still to split, on a stack rather than by recursion: a line
    // can nest them as deep as it has points.
    std::vector<std::pair<int, int>> spans{{0, count - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        if (last - first < 2)
            continue;
        const double ax = x(first), ay = y(first);
        const double dx = x(last) - ax, dy = y(last) - ay;
        const double length = dx * dx + dy * dy;
        double farthest = -1.0;
        int at = first;
        for (int i = first + 1; i < last; ++i) {
            const double px = x(i) - ax, py = y(i) - ay;
            const double along = length > 0.0 ? (px * dx + py * dy) / length : 0.0;
            double squared = 0.0;
            if (along <= 0.0) {
                squared = px * px + py * py;
            } else if (along >= 1.0) {
                const double qx = px - dx, qy = py - dy;
                squared = qx * qx + qy * qy;
            } else {
                const double across = px * dy - py * dx;
                squared = across * across / length;
            }
            if (squared > farthest) {
                farthest = squared;
                at = i;
            }
        }
        if (farthest > limit) {
            keep[static_cast<std::size_t>(at)] = 1;
            spans.emplace_back(first, at);
            spans.emplace_back(at, last);
        }
    }
    for (int i = 0; i < count; ++i)
        if (keep[static_cast<std::size_t>(i)])
            indices.push_back(i);
}

} // namespace pitchap
