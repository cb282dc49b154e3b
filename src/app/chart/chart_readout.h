// SPDX-License-Identifier: GPL-3.0-or-later
// The readout of a chart: over the plot, a small label in the colours of a
// tooltip shows the values of the data point nearest the pointer, a thin
// vertical line marks that point's x and a ring marks each of its values
// (one per series). What the nearest point is and what the label says come
// from the chart's data (TReadoutLookup), so charts of one or of several
// series, on linear or logarithmic axes, share it.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
QT_END_NAMESPACE

namespace pitchap {

// The data point that the readout shows.
struct TReadoutSpot {
    int index = 0;          // which point it is, as the chart counts them
    double x = 0.0;         // its x value
    std::vector<double> ys; // its values, one ring each; a value that is not finite gets none
    QString text;           // the label
};

// The data point nearest the pointer (at, in the axes' values; a chart over
// a grid of x looks only at at.x()), or nothing to show.
using TReadoutLookup = std::function<std::optional<TReadoutSpot>(QPointF at)>;

class TChartReadout {
public:
    // The items are children of chart, hidden until Update shows them.
    explicit TChartReadout(QChart* chart);

    // series gives the axes that place the marks; lookup the points.
    void SetSeries(QAbstractSeries* series) { series_ = series; }
    void SetLookup(TReadoutLookup lookup) { lookup_ = std::move(lookup); }

    // Shows the readout of the point nearest chart_point (in the chart's
    // coordinates), or hides it when the pointer is not over the plot or
    // there is no point.
    void Update(QPointF chart_point);
    void Hide();

    bool Visible() const;
    int Index() const { return index_; } // 0 while hidden
    QString Text() const;

private:
    QChart* chart_;
    QAbstractSeries* series_ = nullptr;
    TReadoutLookup lookup_;
    QGraphicsLineItem* line_;
    QList<QGraphicsEllipseItem*> dots_;
    QGraphicsRectItem* box_;
    QGraphicsSimpleTextItem* text_;
    int index_ = 0;
};

} // namespace pitchap
