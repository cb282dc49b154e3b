// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/line_series_item.h"

#include "app/chart/reduced_line_series.h"
#include "core/plot/line_simplification.h"
#include "core/plot/rectangle_clip.h"

#include <QChart>
#include <QLogValueAxis>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QValueAxis>

#include <cmath>
#include <optional>

namespace pitchap {

namespace {

// Qt Charts draws its series above the axes (z 3) at z 4; the line goes just
// below the other series, so that marks drawn by Qt Charts stay above it.
constexpr double LineZ = 3.5;

// Where the values along one axis land on the plot area, 0 … length, as Qt
// Charts places them: linearly, or linearly in the logarithm to the axis'
// base; from the top down for a vertical axis, unless reversed.
class TAxisPlacement {
public:
    static std::optional<TAxisPlacement> Of(const QAbstractAxis* axis, double length) {
        TAxisPlacement placement;
        placement.length_ = length;
        placement.reverse_ = axis->isReverse();
        placement.down_ = axis->orientation() == Qt::Vertical;
        if (const auto* value_axis = qobject_cast<const QValueAxis*>(axis)) {
            placement.range_min_ = value_axis->min();
            placement.range_max_ = value_axis->max();
            placement.min_ = value_axis->min();
            const double span = value_axis->max() - value_axis->min();
            // A range Qt Charts takes for empty shows nothing.
            if (!(std::fabs(span) > 1e-12))
                return std::nullopt;
            placement.scale_ = length / span;
        } else if (const auto* log_axis = qobject_cast<const QLogValueAxis*>(axis)) {
            placement.range_min_ = log_axis->min();
            placement.range_max_ = log_axis->max();
            placement.log_base_ = std::log10(log_axis->base());
            const double from = std::log10(log_axis->min()) / placement.log_base_;
            const double to = std::log10(log_axis->max()) / placement.log_base_;
            placement.min_ = std::fmin(from, to);
            placement.scale_ = length / (std::fmax(from, to) - placement.min_);
            placement.log_ = true;
        } else {
            return std::nullopt;
        }
        return placement;
    }

    double At(double value) const {
        if (log_)
            value = std::log10(value) / log_base_;
        double at = (value - min_) * scale_;
        if (reverse_ != down_)
            at = length_ - at;
        return at;
    }
    // The axis' range, in its values.
    double RangeMin() const { return range_min_; }
    double RangeMax() const { return range_max_; }
    bool Log() const { return log_; }
    bool Reverse() const { return reverse_; }

private:
    double range_min_ = 0.0;
    double range_max_ = 1.0;
    double min_ = 0.0;
    double scale_ = 1.0;
    double length_ = 0.0;
    double log_base_ = 1.0;
    bool log_ = false;
    bool reverse_ = false;
    bool down_ = false;
};

} // namespace

TLineSeriesItem::TLineSeriesItem(TLineSeries* series, QChart* chart)
    : QGraphicsObject(chart), series_(series), chart_(chart) {
    setZValue(LineZ);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    Follow();
}

void TLineSeriesItem::Follow() {
    const QRectF area = chart_->plotArea();
    if (area.size() != size_) {
        prepareGeometryChange();
        size_ = area.size();
    }
    setPos(area.topLeft());
    if (series_ != nullptr) {
        setVisible(series_->isVisible());
        setOpacity(series_->opacity());
    }
    update();
}

QRectF TLineSeriesItem::boundingRect() const {
    // The plot area and the half pixel around it that the clip may add.
    return QRectF(QPointF(-1.0, -1.0), size_ + QSizeF(2.0, 2.0));
}

void TLineSeriesItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                            QWidget* /*widget*/) {
    if (series_ == nullptr || series_->chart() != chart_ || size_.isEmpty())
        return;
    const QAbstractAxis* x_axis = nullptr;
    const QAbstractAxis* y_axis = nullptr;
    for (const QAbstractAxis* axis : series_->attachedAxes())
        (axis->orientation() == Qt::Horizontal ? x_axis : y_axis) = axis;
    if (x_axis == nullptr || y_axis == nullptr)
        return;
    const std::optional<TAxisPlacement> across = TAxisPlacement::Of(x_axis, size_.width());
    const std::optional<TAxisPlacement> up = TAxisPlacement::Of(y_axis, size_.height());
    if (!across || !up)
        return;

    // The raster: where the plot's left edge and its width land in device
    // pixels, when the painter draws on pixels without turning or mirroring.
    // A vector picture has no pixels: its line goes through every point, or,
    // where the series allows a tolerance, through those that keep it within
    // the tolerance of every point.
    TPixelColumns columns;
    const QTransform& device = painter->deviceTransform();
    const QPaintEngine* engine = painter->paintEngine();
    const bool vector = engine != nullptr && engine->type() == QPaintEngine::SVG;
    if (!vector && device.type() <= QTransform::TxScale && device.m11() > 0.0 &&
        !across->Reverse() && series_->Ascending()) {
        columns.x_min = across->RangeMin();
        columns.x_max = across->RangeMax();
        columns.log_x = across->Log();
        columns.left = device.dx();
        columns.width = device.m11() * size_.width();
    }

    // Read through a const list: it is shared with the series and must not
    // be copied for reading.
    const QList<QPointF> points = series_->points();
    if (columns != drawn_for_ || series_->Version() != drawn_version_) {
        drawn_for_ = columns;
        drawn_version_ = series_->Version();
        const QPointF* at = points.constData();
        ReduceLine(
            static_cast<int>(points.size()), [at](int i) { return at[i].x(); },
            [at](int i) { return at[i].y(); }, columns, indices_);
    }
    polyline_.clear();
    polyline_.reserve(indices_.size());
    for (const int i : indices_)
        polyline_.emplace_back(across->At(points[i].x()), up->At(points[i].y()));
    if (polyline_.size() < 2)
        return;

    if (vector) {
        DrawCut(painter, series_->VectorTolerance());
        return;
    }

    // The plot area, widened by the fraction of a pixel that takes in a line
    // along its edges, never so far that a line shows beyond it.
    QRectF clip(QPointF(0.0, 0.0), size_);
    const double x1 = pos().x() - static_cast<int>(pos().x());
    const double y1 = pos().y() - static_cast<int>(pos().y());
    const double x2 = (clip.width() + 0.5) - static_cast<int>(clip.width() + 0.5);
    const double y2 = (clip.height() + 0.5) - static_cast<int>(clip.height() + 0.5);
    clip.adjust(-x1, -y1, std::fmax(x1, x2), std::fmax(y1, y2));

    painter->save();
    painter->setPen(series_->pen());
    painter->setClipRect(clip);
    if (series_->pen().style() != Qt::SolidLine) {
        // A dash pattern runs on along the whole line.
        painter->drawPolyline(polyline_.data(), static_cast<int>(polyline_.size()));
    } else {
        for (std::size_t i = 1; i < polyline_.size(); ++i)
            painter->drawLine(polyline_[i - 1], polyline_[i]);
    }
    painter->restore();
}

void TLineSeriesItem::DrawCut(QPainter* painter, double tolerance) const {
    // Within the plot in the item's units: the tolerance is the picture's.
    const double scale = std::sqrt(std::fabs(painter->deviceTransform().determinant()));
    const double within = tolerance > 0.0 && scale > 0.0 ? tolerance / scale : 0.0;
    std::vector<TPlotPoint> line;
    line.reserve(polyline_.size());
    for (const QPointF& at : polyline_)
        line.push_back({at.x(), at.y()});
    painter->save();
    painter->setPen(series_->pen());
    std::vector<int> kept;
    QPolygonF drawn;
    for (const std::vector<TPlotPoint>& piece :
         CutLine(line, TPlotBox{0.0, 0.0, size_.width(), size_.height()})) {
        SimplifyLine(
            static_cast<int>(piece.size()),
            [&piece](int i) { return piece[static_cast<std::size_t>(i)].x; },
            [&piece](int i) { return piece[static_cast<std::size_t>(i)].y; }, within, kept);
        drawn.clear();
        drawn.reserve(static_cast<qsizetype>(kept.size()));
        for (const int i : kept)
            drawn.append(QPointF(piece[static_cast<std::size_t>(i)].x,
                                 piece[static_cast<std::size_t>(i)].y));
        painter->drawPolyline(drawn);
    }
    painter->restore();
}

} // namespace pitchap
