// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/reduced_line_series.h"

#include "app/chart/line_series_item.h"

#include <QChart>

#include <algorithm>

namespace pitchap {

TLineSeries::TLineSeries(QObject* parent) : QLineSeries(parent) {
    // Every change of visibility, opacity, pen or colour runs PlotChanged, so the drawing item
    // follows the series' look.
    connect(this, &QAbstractSeries::visibleChanged, this, &TLineSeries::PlotChanged);
    connect(this, &QAbstractSeries::opacityChanged, this, &TLineSeries::PlotChanged);
    connect(this, &QXYSeries::penChanged, this, &TLineSeries::PlotChanged);
    connect(this, &QXYSeries::colorChanged, this, &TLineSeries::PlotChanged);
}

TLineSeries::~TLineSeries() {
    // item_ is a QPointer, so if the item is already gone with its chart, data() is null and
    // nothing is deleted.
    delete item_.data();
}

void TLineSeries::replace(const QList<QPointF>& points) {
    points_ = points;
    // The strict < comparator means repeated x values still count as ascending. Only a decrease
    // makes the line unsorted.
    ascending_ = std::is_sorted(points_.cbegin(), points_.cend(),
                                [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    Changed();
}

void TLineSeries::clear() {
    points_.clear();
    ascending_ = true;
    Changed();
}

void TLineSeries::SetVectorTolerance(double tolerance) {
    // A negative tolerance becomes 0, which draws every point.
    vector_tolerance_ = tolerance > 0.0 ? tolerance : 0.0;
    PlotChanged();
}

void TLineSeries::Changed() {
    // Raising the version makes DrawnPoints empty until the item has drawn the new points.
    ++version_;
    PlotChanged();
}

void TLineSeries::PlotChanged() {
    QChart* on = chart();
    // An item whose parent is no longer this series' chart is deleted, and one is made anew on the
    // current chart.
    if (item_ != nullptr && item_->parentItem() != on) {
        delete item_.data();
        item_ = nullptr;
    }
    if (on == nullptr)
        return;
    if (item_ == nullptr)
        item_ = new TLineSeriesItem(this, on);
    else
        item_->Follow();
}

QList<QPointF> TLineSeries::DrawnPoints() const {
    QList<QPointF> drawn;
    // Drawn indices from an older version of the points are never applied to points_.
    if (item_ == nullptr || item_->DrawnVersion() != version_)
        return drawn;
    drawn.reserve(static_cast<qsizetype>(item_->DrawnIndices().size()));
    for (const int i : item_->DrawnIndices())
        drawn.append(points_[i]);
    return drawn;
}

QGraphicsItem* TLineSeries::Item() const {
    return item_.data();
}

} // namespace pitchap
