// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/chart_zoom_pan.h"

#include <QChart>
#include <QChartView>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTimer>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// A drag shorter than this, in pixels, is a click.
constexpr double MinDragPixels = 4.0;
// One notch of the wheel (120 eighths of a degree) shows this share of the
// x range; the other way round 1 / share.
constexpr double WheelZoomShare = 0.8;
// The narrowest y range, as a share of the home one.
constexpr double MinYSpanShare = 1e-6;

// An axis as the zoom sees it: linear in its values, or in their decimal
// logarithm.
struct TAxisScale {
    QAbstractAxis* axis;

    bool IsLog() const { return axis->type() == QAbstractAxis::AxisTypeLogValue; }
    double ToLinear(double value) const { return IsLog() ? std::log10(value) : value; }
    double FromLinear(double linear) const { return IsLog() ? std::pow(10.0, linear) : linear; }
    double Min() const {
        if (const auto* log = qobject_cast<QLogValueAxis*>(axis))
            return log->min();
        return static_cast<QValueAxis*>(axis)->min();
    }
    double Max() const {
        if (const auto* log = qobject_cast<QLogValueAxis*>(axis))
            return log->max();
        return static_cast<QValueAxis*>(axis)->max();
    }

    // A zoomed linear axis shows ticks on round numbers within its range.
    // Each change of the ticks' spacing or anchor makes Qt Charts lay the
    // whole chart out once more; an anchor a whole number of intervals from
    // the one set gives the same ticks, and is left as it is.
    void ShowZoomedRange(double min, double max, const QString& home_format) const {
        if (auto* value_axis = qobject_cast<QValueAxis*>(axis)) {
            const TAxisRange round = AxisRangeFor(min, max);
            const double interval = (round.Max - round.Min) / (round.TickCount - 1);
            const QString format = ZoomedLabelFormat(interval, min, max, home_format);
            const bool same_ticks = value_axis->tickType() == QValueAxis::TicksDynamic &&
                                    value_axis->tickInterval() == interval &&
                                    OnTicks(round.Min, value_axis->tickAnchor(), interval);
            if (!same_ticks) {
                value_axis->setTickType(QValueAxis::TicksDynamic);
                // Qt Charts finds the ticks by adding the interval again and
                // again: a tick at zero may come out as -2.77556e-17. Ticks
                // a fraction apart are written with the interval's decimals,
                // and anchored a ten-millionth of an interval above the round
                // number (far less than a pixel), so that the one at zero
                // reads "0.0", never "-0.0".
                const double lift = format != home_format ? interval * 1e-7 : 0.0;
                value_axis->setTickAnchor(round.Min + lift);
                value_axis->setTickInterval(interval);
            }
            SetLabelFormat(value_axis, format);
        }
        axis->setRange(min, max);
    }
    static bool OnTicks(double value, double anchor, double interval) {
        const double steps = (value - anchor) / interval;
        return std::fabs(steps - std::round(steps)) < 1e-6 && std::fabs(steps) < 1e6;
    }
    // Ticks a fraction apart get as many decimals as the interval has (1, 2
    // or 5 times a power of ten).
    static QString ZoomedLabelFormat(double interval, double min, double max,
                                     const QString& home_format) {
        if (!(interval > 0.0 && interval < 1.0) ||
            !(std::fmax(std::fabs(min), std::fabs(max)) < 1e15))
            return home_format;
        const int decimals = static_cast<int>(-std::floor(std::log10(interval) + 1e-9));
        if (decimals > 15)
            return home_format;
        return QStringLiteral("%.%1f").arg(decimals);
    }
    // Setting a format, even the same, lays the chart out again.
    static void SetLabelFormat(QValueAxis* axis, const QString& format) {
        if (!format.isEmpty() && axis->labelFormat() != format)
            axis->setLabelFormat(format);
    }

    void ShowHomeRange(const TAxisRange& range, const QString& home_format) const {
        if (auto* value_axis = qobject_cast<QValueAxis*>(axis)) {
            SetLabelFormat(value_axis, home_format);
            value_axis->setTickType(QValueAxis::TicksFixed);
            value_axis->setRange(range.Min, range.Max);
            value_axis->setTickCount(range.TickCount);
            return;
        }
        axis->setRange(range.Min, range.Max);
    }

    // min < max, max - min at least min_span on the linear scale: a
    // narrower range is widened around its middle.
    void Widen(double& min, double& max, double min_span) const {
        double low = ToLinear(min);
        double high = ToLinear(max);
        if (high - low >= min_span)
            return;
        const double middle = low / 2.0 + high / 2.0;
        low = middle - min_span / 2.0;
        high = middle + min_span / 2.0;
        min = FromLinear(low);
        max = FromLinear(high);
    }
};

} // namespace

TChartZoomPan::TChartZoomPan(QChartView* view) : QObject(view), view_(view) {
    wheel_timer_ = new QTimer(this);
    wheel_timer_->setSingleShot(true);
    wheel_timer_->setInterval(0);
    connect(wheel_timer_, &QTimer::timeout, this, [this] { ZoomByWheel(); });
    rubber_band_ = new QRubberBand(QRubberBand::Rectangle, view->viewport());
    rubber_band_->hide();
}

void TChartZoomPan::SetAxes(QAbstractSeries* series, QAbstractAxis* x_axis, QAbstractAxis* y_axis) {
    series_ = series;
    x_axis_ = x_axis;
    y_axis_ = y_axis;
    auto format_of = [](QAbstractAxis* axis) {
        const auto* value_axis = qobject_cast<QValueAxis*>(axis);
        return value_axis != nullptr ? value_axis->labelFormat() : QString();
    };
    x_format_ = format_of(x_axis);
    y_format_ = format_of(y_axis);
}

void TChartZoomPan::SetHome(const TAxisRange& x_range, const TAxisRange& y_range) {
    enabled_ = true;
    home_x_ = x_range;
    home_y_ = y_range;
    CancelDrag();
    // Wheel turns made for the previous data zoom nothing.
    wheel_timer_->stop();
    wheel_notches_ = 0.0;
    ShowHome();
}

void TChartZoomPan::ZoomTo(double x_min, double x_max, double y_min, double y_max) {
    if (!enabled_)
        return;
    const TAxisScale y_scale{y_axis_};
    TAxisScale{x_axis_}.Widen(x_min, x_max, min_x_span_);
    y_scale.Widen(y_min, y_max,
                  (y_scale.ToLinear(home_y_.Max) - y_scale.ToLinear(home_y_.Min)) * MinYSpanShare);
    if (x_min == home_x_.Min && x_max == home_x_.Max && y_min == home_y_.Min &&
        y_max == home_y_.Max) {
        ShowHome();
        return;
    }
    ApplyRanges(x_min, x_max, y_min, y_max);
    zoomed_ = true;
    emit ZoomChanged();
}

void TChartZoomPan::ResetZoom() {
    if (enabled_)
        ShowHome();
}

void TChartZoomPan::ShowHome() {
    TAxisScale{x_axis_}.ShowHomeRange(home_x_, x_format_);
    TAxisScale{y_axis_}.ShowHomeRange(home_y_, y_format_);
    zoomed_ = false;
    emit ZoomChanged();
}

void TChartZoomPan::ApplyRanges(double x_min, double x_max, double y_min, double y_max) {
    TAxisScale{x_axis_}.ShowZoomedRange(x_min, x_max, x_format_);
    TAxisScale{y_axis_}.ShowZoomedRange(y_min, y_max, y_format_);
}

QPointF TChartZoomPan::ValueAt(QPointF viewport_point) const {
    QChart* chart = view_->chart();
    const QPointF chart_point =
        chart->mapFromScene(view_->viewportTransform().inverted().map(viewport_point));
    return chart->mapToValue(chart_point, series_);
}

QRectF TChartZoomPan::PlotAreaInViewport() const {
    QChart* chart = view_->chart();
    return view_->viewportTransform().mapRect(chart->mapRectToScene(chart->plotArea()));
}

void TChartZoomPan::CancelDrag() {
    if (drag_ == TDrag::None)
        return;
    drag_ = TDrag::None;
    rubber_band_->hide();
    view_->viewport()->unsetCursor();
}

bool TChartZoomPan::MousePress(QMouseEvent* event) {
    const QPointF at = event->position();
    if (!enabled_ || drag_ != TDrag::None || !PlotAreaInViewport().contains(at))
        return false;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (event->button() == Qt::LeftButton && !shift) {
        drag_ = TDrag::Zoom;
        drag_origin_ = at;
        rubber_band_->setGeometry(QRect(at.toPoint(), QSize()));
        rubber_band_->show();
        return true;
    }
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && shift)) {
        drag_ = TDrag::Pan;
        drag_origin_ = at;
        // Ticks on round numbers that move with the data.
        const TAxisScale x{x_axis_};
        const TAxisScale y{y_axis_};
        ApplyRanges(x.Min(), x.Max(), y.Min(), y.Max());
        zoomed_ = true;
        emit ZoomChanged();
        view_->viewport()->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    return false;
}

bool TChartZoomPan::MouseMove(QMouseEvent* event) {
    const QPointF at = event->position();
    switch (drag_) {
    case TDrag::Zoom: {
        const QRectF band = QRectF(drag_origin_, at).normalized() & PlotAreaInViewport();
        rubber_band_->setGeometry(band.toAlignedRect());
        return true;
    }
    case TDrag::Pan: {
        // Both axes move in one step of the chart: the series is laid out once.
        const QPointF moved = at - drag_origin_;
        drag_origin_ = at;
        if (!moved.isNull())
            view_->chart()->scroll(-moved.x(), moved.y());
        return true;
    }
    case TDrag::None:
        break;
    }
    return false;
}

bool TChartZoomPan::MouseRelease(QMouseEvent* event) {
    const QPointF at = event->position();
    if (drag_ == TDrag::Zoom && event->button() == Qt::LeftButton) {
        drag_ = TDrag::None;
        rubber_band_->hide();
        const QRectF band = QRectF(drag_origin_, at).normalized() & PlotAreaInViewport();
        const bool wide = band.width() >= MinDragPixels;
        const bool tall = band.height() >= MinDragPixels;
        if (wide || tall) {
            // A flat rectangle zooms only x, a narrow one only y.
            const QPointF top_left = ValueAt(band.topLeft());
            const QPointF bottom_right = ValueAt(band.bottomRight());
            const TAxisScale x{x_axis_};
            const TAxisScale y{y_axis_};
            ZoomTo(wide ? top_left.x() : x.Min(), wide ? bottom_right.x() : x.Max(),
                   tall ? bottom_right.y() : y.Min(), tall ? top_left.y() : y.Max());
        }
        return true;
    }
    if (drag_ == TDrag::Pan &&
        (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        drag_ = TDrag::None;
        view_->viewport()->unsetCursor();
        return true;
    }
    return false;
}

bool TChartZoomPan::MouseDoubleClick(QMouseEvent* event) {
    if (!enabled_ || event->button() != Qt::LeftButton)
        return false;
    ResetZoom();
    return true;
}

bool TChartZoomPan::Wheel(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (!enabled_ || drag_ != TDrag::None || notches == 0.0)
        return false;
    // The wheel can turn faster than the chart can be laid out anew: the
    // turns that arrive together are added up and zoomed in one step.
    wheel_notches_ += notches;
    wheel_at_ = event->position();
    if (!wheel_timer_->isActive())
        wheel_timer_->start();
    return true;
}

bool TChartZoomPan::WheelPending() const {
    return wheel_timer_->isActive();
}

void TChartZoomPan::ZoomByWheel() {
    const double notches = wheel_notches_;
    wheel_notches_ = 0.0;
    if (!enabled_ || drag_ != TDrag::None || notches == 0.0)
        return;
    const TAxisScale x{x_axis_};
    const TAxisScale y{y_axis_};
    const double x_min = x.ToLinear(x.Min());
    const double x_max = x.ToLinear(x.Max());
    // The x under the pointer stays where it is.
    const double anchor = std::clamp(x.ToLinear(ValueAt(wheel_at_).x()), x_min, x_max);
    const double share = std::pow(WheelZoomShare, notches);
    double new_min = x.FromLinear(anchor - (anchor - x_min) * share);
    double new_max = x.FromLinear(anchor + (x_max - anchor) * share);
    // Zooming out ends at the home x range.
    if (x.ToLinear(new_max) - x.ToLinear(new_min) >=
        x.ToLinear(home_x_.Max) - x.ToLinear(home_x_.Min)) {
        new_min = home_x_.Min;
        new_max = home_x_.Max;
    }
    ZoomTo(new_min, new_max, y.Min(), y.Max());
}

} // namespace pitchap
