// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom and pan of a chart with the mouse:
// - the wheel zooms the x axis around the pointer (zooming out stops at the
//   home ranges);
// - a drag with the left button zooms into the rectangle drawn (a flat one
//   only x, a narrow one only y);
// - a drag with the middle button, or the left one with Shift, pans;
// - a double click returns to the home ranges, the axes that scale to the
//   data.
// Zooming changes only the two axis ranges. Each axis is a QValueAxis (a
// zoomed one shows ticks on round numbers within its range) or a
// QLogValueAxis (zoomed and panned in decades). Nothing happens until the
// chart shows data (SetHome).
#pragma once

#include "app/chart/axis_scaling.h"

#include <QObject>
#include <QPointF>
#include <QString>

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QAbstractSeries;
class QChartView;
class QMouseEvent;
class QRectF;
class QRubberBand;
class QTimer;
class QWheelEvent;
QT_END_NAMESPACE

namespace pitchap {

class TChartZoomPan : public QObject {
    Q_OBJECT

public:
    explicit TChartZoomPan(QChartView* view);

    // The axes zoomed and panned and a series attached to both, which maps
    // between the chart's points and values; set once.
    void SetAxes(QAbstractSeries* series, QAbstractAxis* x_axis, QAbstractAxis* y_axis);
    // The narrowest x range shown (in decades on a logarithmic axis); the
    // narrowest y range is a millionth of the home one.
    void SetMinXSpan(double span) { min_x_span_ = span; }

    // The chart shows new data: these are its home ranges, shown now. Ends
    // a drag and forgets wheel turns made for the previous data.
    void SetHome(const TAxisRange& x_range, const TAxisRange& y_range);
    bool Enabled() const { return enabled_; }

    // Shows these ranges (each min < max, finite; positive on a logarithmic
    // axis); spans too small to draw are widened around their middle.
    void ZoomTo(double x_min, double x_max, double y_min, double y_max);
    void ResetZoom();
    bool IsZoomed() const { return zoomed_; }

    // The mouse events of the view's viewport; each returns whether it was
    // a gesture of zoom or pan (then the event is taken).
    bool MousePress(QMouseEvent* event);
    bool MouseMove(QMouseEvent* event);
    bool MouseRelease(QMouseEvent* event);
    bool MouseDoubleClick(QMouseEvent* event);
    bool Wheel(QWheelEvent* event);
    // Whether wheel turns wait to be zoomed: they are once the events that
    // came with them have been handled.
    bool WheelPending() const;
    bool Dragging() const { return drag_ != TDrag::None; }
    // Ends a drag without zooming.
    void CancelDrag();

    // The plot area in the viewport's pixels.
    QRectF PlotAreaInViewport() const;

signals:
    // Zoomed or back home.
    void ZoomChanged();

private:
    enum class TDrag { None, Zoom, Pan };

    QPointF ValueAt(QPointF viewport_point) const;
    void ApplyRanges(double x_min, double x_max, double y_min, double y_max);
    void ShowHome();
    void ZoomByWheel();

    QChartView* view_;
    QAbstractSeries* series_ = nullptr;
    QAbstractAxis* x_axis_ = nullptr;
    QAbstractAxis* y_axis_ = nullptr;
    double min_x_span_ = 0.0;
    QString x_format_; // the value axes' own label formats, shown at home
    QString y_format_;

    bool enabled_ = false;
    TAxisRange home_x_{0.0, 1.0, 5};
    TAxisRange home_y_{0.0, 1.0, 5};
    bool zoomed_ = false;

    TDrag drag_ = TDrag::None;
    QPointF drag_origin_; // where the rubber band began, or the pointer's last place in a pan
    QRubberBand* rubber_band_;
    QTimer* wheel_timer_;
    double wheel_notches_ = 0.0; // turned since the last zoom step
    QPointF wheel_at_;
};

} // namespace pitchap
