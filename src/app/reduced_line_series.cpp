// SPDX-License-Identifier: GPL-3.0-or-later
#include "reduced_line_series.h"

#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>

namespace pitchap {

TLineSeries::TLineSeries(QObject* parent) : QLineSeries(parent) {}

void TLineSeries::replace(const QList<QPointF>& points) {
    points_ = points;
    // Only a line whose x never decreases can be reduced by pixel column. The comparison with <
    // accepts equal x values. An unsorted line gets width 0 in Columns and is drawn whole.
    ascending_ = std::is_sorted(points_.cbegin(), points_.cend(),
                                [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    // The line is reduced at once for the last raster given, so the drawn polyline matches the new
    // points before the next DrawFor.
    Reduce(Columns());
}

void TLineSeries::clear() {
    points_.clear();
    // An empty line counts as ascending again, as in a new series.
    ascending_ = true;
    QLineSeries::clear();
}

void TLineSeries::DrawFor(double left, double width) {
    left_ = left;
    width_ = width;
    const TPixelColumns columns = Columns();
    // The line is reduced again only when the raster or axis range differs from the last one
    // reduced for, so repeated calls with an unchanged raster do no work.
    if (columns != drawn_for_)
        Reduce(columns);
}

TPixelColumns TLineSeries::Columns() {
    TPixelColumns columns;
    columns.left = left_;
    columns.width = ascending_ ? width_ : 0.0;
    // The fields are overwritten by each horizontal axis, so with several attached the range comes
    // from the last value or log axis.
    for (QAbstractAxis* axis : attachedAxes()) {
        if (axis->orientation() != Qt::Horizontal)
            continue;
        if (const auto* value_axis = qobject_cast<QValueAxis*>(axis)) {
            columns.x_min = value_axis->min();
            columns.x_max = value_axis->max();
        } else if (const auto* log_axis = qobject_cast<QLogValueAxis*>(axis)) {
            columns.x_min = log_axis->min();
            columns.x_max = log_axis->max();
            columns.log_x = true;
        } else {
            // Width 0 means every point is drawn, as for an unsorted line.
            columns.width = 0.0; // an axis of another kind: every point
        }
    }
    return columns;
}

void TLineSeries::Reduce(const TPixelColumns& columns) {
    drawn_for_ = columns;
    // Read through a pointer to const: the list is shared with the caller's
    // copy and must not be copied (detached) for reading.
    const QPointF* points = points_.constData();
    ReduceLine(
        static_cast<int>(points_.size()), [points](int i) { return points[i].x(); },
        [points](int i) { return points[i].y(); }, columns, indices_);
    // The list is sized once and filled through its data pointer in the order ReduceLine left in
    // indices_.
    QList<QPointF> drawn(static_cast<qsizetype>(indices_.size()));
    QPointF* to = drawn.data();
    for (const int i : indices_)
        *to++ = points[i];
    QLineSeries::replace(drawn);
}

} // namespace pitchap
