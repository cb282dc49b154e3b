// SPDX-License-Identifier: GPL-3.0-or-later
// Clipping what a chart draws to its plot's rectangle by geometry, for a
// picture whose format keeps no clip of its own: a line cut where it
// crosses the rectangle's border (Liang-Barsky), a filled polygon
// intersected with it (Sutherland-Hodgman).
#pragma once

#include <vector>

namespace pitchap {

struct TPlotPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const TPlotPoint&, const TPlotPoint&) = default;
};

// The rectangle x_min <= x <= x_max, y_min <= y <= y_max.
struct TPlotBox {
    double x_min = 0.0;
    double y_min = 0.0;
    double x_max = 1.0;
    double y_max = 1.0;
};

// The pieces of the line through points (in order) that lie within box,
// each a line of at least two points, cut at the border where the line
// leaves and enters it. A segment with a point that is not finite is left
// out, and so is a piece that only touches the border.
std::vector<std::vector<TPlotPoint>> CutLine(const std::vector<TPlotPoint>& points,
                                             const TPlotBox& box);

// The polygon (closed from its last point back to its first) intersected
// with box: what a fill of it shows within the box. A polygon that falls
// apart into several pieces gives one polygon joined along the border by
// edges that enclose nothing. Empty where nothing of it is inside, and
// where a point is not finite.
std::vector<TPlotPoint> ClipPolygon(const std::vector<TPlotPoint>& polygon, const TPlotBox& box);

} // namespace pitchap
