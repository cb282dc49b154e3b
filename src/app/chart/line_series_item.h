// SPDX-License-Identifier: GPL-3.0-or-later
// TLineSeriesItem, the item of a chart's scene that draws a TLineSeries: the
// line through the series' points as Qt Charts draws a line series (the
// series' pen, one segment after another, clipped to the plot area), but
// only through the points that the painter's raster can show (ReduceLine),
// found anew when the raster or the points change. Drawing this way costs
// what a repaint costs: Qt Charts itself would lay out and outline every
// point given to it after each change of the points or of an axis.
//
// The raster is that of the painter: the screen's device pixels, a
// picture's pixels or a PDF file's dots; for an SVG file, which a viewer
// enlarges without limit, every point is drawn, unless the series allows a
// tolerance (TLineSeries::SetVectorTolerance). An SVG file keeps no clip
// (Qt's generator writes none): there the line is cut at the plot's border
// and each piece drawn as one line.
#pragma once

#include "core/plot/line_reduction.h"

#include <QGraphicsObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <vector>

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QChart;
QT_END_NAMESPACE

namespace pitchap {

class TLineSeries;

class TLineSeriesItem : public QGraphicsObject {
    Q_OBJECT

public:
    // Draws series on chart, which must be the chart the series is on.
    TLineSeriesItem(TLineSeries* series, QChart* chart);

    // The plot area or the axes' ranges changed, or the series' points.
    void Follow();
    // The indices of the points drawn the last time the line was drawn.
    const std::vector<int>& DrawnIndices() const { return indices_; }
    // The series' Version() of the points then.
    int DrawnVersion() const { return drawn_version_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // Draws polyline_ cut at the plot's border, each piece simplified to
    // within tolerance (the picture's units; 0: every point).
    void DrawCut(QPainter* painter, double tolerance) const;

    QPointer<TLineSeries> series_;
    QChart* chart_;
    QSizeF size_; // of the plot area

    TPixelColumns drawn_for_;
    int drawn_version_ = -1;
    std::vector<int> indices_;
    std::vector<QPointF> polyline_; // where the drawn points land on the plot
};

} // namespace pitchap
