// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report/report_chart_clip.h"

#include "core/plot/rectangle_clip.h"

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// Values and the plane the axes draw them in: straight there.
struct TAxesPlane {
    bool log_x = false;

    TPlotPoint Into(QPointF value) const {
        return {log_x ? std::log10(value.x()) : value.x(), value.y()};
    }
    QPointF Out(const TPlotPoint& p) const { return {log_x ? std::pow(10.0, p.x) : p.x, p.y}; }
    TPlotBox Box(const TAxisRange& x, const TAxisRange& y) const {
        return {Into({x.Min, y.Min}).x, y.Min, Into({x.Max, y.Max}).x, y.Max};
    }
};

} // namespace

void ClipAreasAndMarks(TReportChart& chart) {
    TPlaneChartData& data = chart.data;
    const TAxesPlane plane{chart.log_x};
    const TPlotBox left = plane.Box(data.x_range, data.y_range);
    for (TChartArea& area : data.areas) {
        // Qt Charts fills the upper line, then the lower one backwards; an
        // area without a lower line goes down to y = 0.
        std::vector<TPlotPoint> polygon;
        for (const QPointF& at : area.upper)
            polygon.push_back(plane.Into(at));
        if (area.lower.isEmpty())
            for (qsizetype i = area.upper.size(); i-- > 0;)
                polygon.push_back(plane.Into(QPointF(area.upper[i].x(), 0.0)));
        else
            for (qsizetype i = area.lower.size(); i-- > 0;)
                polygon.push_back(plane.Into(area.lower[i]));
        // An outline that does not lie in the plane (x <= 0 on a logarithmic
        // axis) is left as it is: there is nothing sound to cut.
        if (std::any_of(polygon.begin(), polygon.end(), [](const TPlotPoint& p) {
                return !std::isfinite(p.x) || !std::isfinite(p.y);
            }))
            continue;
        const std::vector<TPlotPoint> clipped = ClipPolygon(polygon, left);
        // The clipped outline as an upper line and a lower one backwards,
        // both with a point: an empty lower line would mean y = 0.
        area.upper.clear();
        area.lower.clear();
        if (clipped.size() < 2)
            continue;
        const std::size_t half = (clipped.size() + 1) / 2;
        for (std::size_t i = 0; i < half; ++i)
            area.upper.append(plane.Out(clipped[i]));
        for (std::size_t i = clipped.size(); i-- > half;)
            area.lower.append(plane.Out(clipped[i]));
    }

    std::vector<TChartMark> marks;
    for (TChartMark& mark : data.marks) {
        const TPlotBox box =
            mark.right_axis && data.right_range ? plane.Box(data.x_range, *data.right_range) : left;
        std::vector<TPlotPoint> line;
        for (const QPointF& at : mark.points)
            line.push_back(plane.Into(at));
        const std::vector<std::vector<TPlotPoint>> pieces = CutLine(line, box);
        TChartMark first = mark;
        first.points.clear();
        marks.push_back(first);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            TChartMark* into = &marks.back();
            if (p > 0) {
                marks.push_back(first);
                into = &marks.back();
                into->name.clear();
            }
            for (const TPlotPoint& at : pieces[p])
                into->points.append(plane.Out(at));
        }
    }
    data.marks = std::move(marks);
}

} // namespace pitchap
