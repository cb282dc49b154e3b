// SPDX-License-Identifier: GPL-3.0-or-later
// TLineSeries, a line series that keeps every point it is given but lets
// the chart draw only those that its raster can show (ReduceLine): the
// lowest and highest point of each pixel column of the visible x range,
// with where the line enters and leaves the column. The picture is that of
// all the points; drawing and laying out a few hundred points instead of
// ten thousand is what keeps a chart as fast as a repaint.
//
// points(), count(), replace() and clear() of a TLineSeries are those of
// the whole line. As a QLineSeries (what Qt Charts sees) it holds the
// reduced polyline; change the points only through a TLineSeries.
// The view that shows the series tells it its raster (DrawFor) whenever
// the x range, the plot area or the screen's scale changes.
#pragma once

#include "line_reduction.h"

#include <QLineSeries>
#include <QList>
#include <QPointF>

#include <vector>

namespace pitchap {

class TLineSeries : public QLineSeries {
    Q_OBJECT

public:
    explicit TLineSeries(QObject* parent = nullptr);

    // The whole line, in the order given.
    QList<QPointF> points() const { return points_; }
    int count() const { return static_cast<int>(points_.size()); }
    void replace(const QList<QPointF>& points);
    void clear();

    // The chart draws the line on a raster whose plot area begins at device
    // pixel left and is width device pixels wide (0: draw every point); the
    // x range is that of the series' horizontal axis.
    void DrawFor(double left, double width);
    // The polyline that Qt Charts draws now.
    QList<QPointF> DrawnPoints() const { return QLineSeries::points(); }

private:
    TPixelColumns Columns();
    void Reduce(const TPixelColumns& columns);

    QList<QPointF> points_;
    bool ascending_ = true; // x never decreases: the line can be reduced
    double left_ = 0.0;
    double width_ = 0.0;
    TPixelColumns drawn_for_;
    std::vector<int> indices_;
};

} // namespace pitchap
