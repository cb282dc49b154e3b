// SPDX-License-Identifier: GPL-3.0-or-later
// TLineSeries, a line series that keeps every point it is given and draws
// through only those that the raster it is drawn on can show (ReduceLine):
// the lowest and highest point of each pixel column of the visible x range,
// with where the line enters and leaves the column. The picture is that of
// all the points; drawing a few hundred points instead of ten thousand, and
// keeping them out of Qt Charts' own layout of a line, is what keeps a chart
// as fast as a repaint.
//
// points(), count(), replace() and clear() of a TLineSeries are those of
// the whole line; change the points only through a TLineSeries. As a
// QLineSeries it holds no points: Qt Charts draws nothing of it, but gives
// it its pen, its legend marker and its axes. Its line is drawn by a
// TLineSeriesItem on the chart, on value or logarithmic axes. The view that
// shows the series tells it (PlotChanged) whenever the plot area or an
// axis' range changes.
#pragma once

#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QGraphicsItem;
QT_END_NAMESPACE

namespace pitchap {

class TLineSeriesItem;

class TLineSeries : public QLineSeries {
    Q_OBJECT

public:
    explicit TLineSeries(QObject* parent = nullptr);
    ~TLineSeries() override;

    // The whole line, in the order given.
    QList<QPointF> points() const { return points_; }
    int count() const { return static_cast<int>(points_.size()); }
    void replace(const QList<QPointF>& points);
    void clear();

    // The plot area or the range of an axis changed.
    void PlotChanged();

    // How far, in the picture's units, the line in a vector picture (SVG)
    // may run from a point it leaves out (SimplifyLine). 0, the default,
    // draws every point: a viewer may enlarge the picture without limit. A
    // picture that has a size to be read at (a report's chart) sets a
    // fraction of a unit, which keeps its file small.
    void SetVectorTolerance(double tolerance);
    double VectorTolerance() const { return vector_tolerance_; }

    // Whether x never decreases along the line (only then can it be
    // reduced), and a number that changes with the points.
    bool Ascending() const { return ascending_; }
    int Version() const { return version_; }

    // The points that the line was last drawn through (on the screen or in
    // a picture), and the item that draws it, once the series is on a chart.
    QList<QPointF> DrawnPoints() const;
    QGraphicsItem* Item() const;

private:
    void Changed();

    QList<QPointF> points_;
    bool ascending_ = true;
    int version_ = 0;
    double vector_tolerance_ = 0.0;
    QPointer<TLineSeriesItem> item_;
};

} // namespace pitchap
