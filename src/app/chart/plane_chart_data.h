// SPDX-License-Identifier: GPL-3.0-or-later
// What a plane chart (TPlaneChartView) shows: named columns of values over
// one shared x grid, marks that are drawn and named but are not data,
// curves that carry a parameter along them, translucent areas, and the
// ranges of the axes.
#pragma once

#include "app/chart/axis_scaling.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace pitchap {

struct TChartColumn {
    QString name; // in the legend, the readout and the CSV heading
    QPen pen;
    std::vector<double> y; // one per x; NaN where the column has no value
    bool right_axis = false;
    bool points = false; // drawn as separate points, not joined
};

struct TChartMark {
    QString name;
    QPen pen;
    QList<QPointF> points;
    bool right_axis = false;
};

struct TChartCurve {
    QString name;
    QPen pen;
    QList<QPointF> points;
    std::vector<double> parameter; // one per point
    bool points_only = false;      // drawn as separate points, not joined
};

struct TChartArea {
    QString name;
    QColor color; // filled with its own alpha
    QList<QPointF> upper;
    QList<QPointF> lower; // empty: down to y = 0
};

// A step response beyond this has left any sensible scale: the charts
// leave it out (or clip it there) so that it does not hide the others.
inline constexpr double DivergedLevel = 10.0;

struct TPlaneChartData {
    std::vector<double> x; // ascending
    std::vector<TChartColumn> columns;
    std::vector<TChartMark> marks;
    TAxisRange x_range{0.0, 1.0, 5}; // ranges that scale to the data
    TAxisRange y_range{0.0, 1.0, 5};
    std::optional<TAxisRange> right_range; // when a column or mark uses the right axis
    std::vector<TChartCurve> curves;
    std::vector<TChartArea> areas;
    QString parameter_name; // of the curves, in the readout and the CSV ("ω")
    QString parameter_unit; // follows its value in the readout
};

} // namespace pitchap
