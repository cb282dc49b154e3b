// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/response_markers.h"

#include "app/widgets/number_qtext.h"
#include "core/model/step_metrics.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// The band and rise fills are translucent, so the series stays visible through them.
const QColor BandFill(0, 160, 0, 36);
const QColor TargetColor(0, 120, 0);
const QColor RiseFill(255, 150, 0, 56);
const QColor RiseColor(200, 100, 0);
const QColor SettlingColor(0, 70, 200);
const QColor PeakColor(150, 0, 150);
const QColor NoteColor(90, 90, 90);

QString PeakLabel(double value, const TFormatSettings& format) {
    return QStringLiteral("hmax = ") + NumberText(value, format);
}
QString RiseLabel(double seconds, const TFormatSettings& format) {
    return QCoreApplication::translate("MainWindow", "tн = ") + NumberText(seconds, format) +
           QCoreApplication::translate("MainWindow", " c");
}
QString SettlingLabel(double seconds, const TFormatSettings& format) {
    return QCoreApplication::translate("MainWindow", "tр = ") + NumberText(seconds, format) +
           QCoreApplication::translate("MainWindow", " c");
}
QString NotSettledNote() {
    return QCoreApplication::translate("MainWindow", "Процесс не установился");
}

// A fixed pixel size keeps the labels the same size whatever the chart's zoom.
QFont MarkerFont() {
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

// Far beyond the plot area a coordinate is as good as infinitely far; kept
// finite and small it stays within what the painter can draw.
double Clamp(double coordinate, double low, double high) {
    // The margin grows with the span: for low 50 and high 450 it is 410, so coordinates are kept
    // in −360 … 860.
    const double margin = 10.0 + (high - low);
    return std::clamp(coordinate, low - margin, high + margin);
}

// A label on a light background, placed with its top-left corner at
// anchor but moved back inside area where it would stick out.
void DrawLabel(QPainter* painter, const QRectF& area, QPointF anchor, const QString& text,
               const QColor& color) {
    const QFontMetricsF metrics(painter->font());
    QRectF box(anchor, QSizeF(metrics.horizontalAdvance(text) + 6.0, metrics.height() + 2.0));
    // Right is fixed before left and bottom before top, so a label larger than the area is aligned
    // to its left and top edges.
    if (box.right() > area.right())
        box.moveRight(area.right());
    if (box.left() < area.left())
        box.moveLeft(area.left());
    if (box.bottom() > area.bottom())
        box.moveBottom(area.bottom());
    if (box.top() < area.top())
        box.moveTop(area.top());
    painter->setPen(Qt::NoPen);
    // A mostly opaque white box keeps the text readable over the series and the fills.
    painter->setBrush(QColor(255, 255, 255, 210));
    painter->drawRect(box);
    painter->setPen(color);
    painter->drawText(box, Qt::AlignCenter, text);
}

} // namespace

TMarkerFigures MarkerFiguresFor(const TSampleArray& Teta) {
    const TStepMetrics metrics = ComputeStepMetrics(Teta);
    TMarkerFigures figures;
    // Without a settling time, every other figure stays empty and only the note is drawn.
    figures.settled = metrics.settling_time_5_s.has_value();
    if (!figures.settled)
        return figures;
    figures.settling_time_s = metrics.settling_time_5_s;
    figures.rise_start_s = metrics.rise_start_s;
    figures.rise_end_s = metrics.rise_end_s;
    // A peak is a largest value that the response falls back from: not one
    // at the start of the run, nor one it keeps to the end.
    if (metrics.peak_value && *metrics.peak_time_s > SampleTime(1) &&
        *metrics.peak_value > metrics.final_value) {
        figures.peak_time_s = metrics.peak_time_s;
        figures.peak_value = metrics.peak_value;
    }
    return figures;
}

// The item is a child of the chart, so it is drawn in the chart's scene and deleted with it.
TResponseMarkers::TResponseMarkers(QChart* chart, QAbstractSeries* series)
    : QGraphicsItem(chart), chart_(chart), series_(series) {
    // Over the series, under the readout.
    setZValue(8);
    // The item takes no mouse buttons, so clicks and drags reach the chart view for zoom and pan.
    setAcceptedMouseButtons(Qt::NoButton);
}

void TResponseMarkers::SetFigures(const TMarkerFigures& figures) {
    figures_ = figures;
    update();
}

void TResponseMarkers::SetNumberFormat(const TFormatSettings& format) {
    format_ = format;
    update();
}

// Unsettled gives only the note; otherwise peak, rise and settling labels in that order, each only
// when its figure is present, with the rise needing both ends.
QStringList TResponseMarkers::Labels() const {
    if (!figures_.settled)
        return {NotSettledNote()};
    QStringList labels;
    if (figures_.peak_value)
        labels << PeakLabel(*figures_.peak_value, format_);
    if (figures_.rise_start_s && figures_.rise_end_s)
        labels << RiseLabel(*figures_.rise_end_s - *figures_.rise_start_s, format_);
    if (figures_.settling_time_s)
        labels << SettlingLabel(*figures_.settling_time_s, format_);
    return labels;
}

void TResponseMarkers::PlotAreaChanged() {
    // Required before boundingRect returns the new plot area, or the scene keeps stale areas to
    // repaint.
    prepareGeometryChange();
}

QRectF TResponseMarkers::boundingRect() const {
    return chart_->plotArea();
}

void TResponseMarkers::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                             QWidget* /*widget*/) {
    const QRectF area = chart_->plotArea();
    // An empty plot area, as in a chart not laid out yet, draws nothing.
    if (area.isEmpty())
        return;
    // Only the x of the mapped point is used; the y passed with it does not matter.
    auto x_of = [&](double t) {
        return Clamp(chart_->mapToPosition(QPointF(t, TargetValue), series_).x(), area.left(),
                     area.right());
    };
    auto y_of = [&](double h) {
        return Clamp(chart_->mapToPosition(QPointF(0.0, h), series_).y(), area.top(),
                     area.bottom());
    };

    painter->save();
    painter->setClipRect(area);
    painter->setFont(MarkerFont());
    // The row height spaces the labels from the lines and points they describe.
    const double line_height = QFontMetricsF(painter->font()).height() + 4.0;

    // The ±5 % band and the target line across the whole plot.
    const double band_top = y_of(TargetValue + SettlingBand5);
    // Screen y grows downward, so the upper band edge maps to the smaller y; the rectangle is made
    // from the two corners.
    const double band_bottom = y_of(TargetValue - SettlingBand5);
    painter->fillRect(QRectF(QPointF(area.left(), band_top), QPointF(area.right(), band_bottom)),
                      BandFill);
    const double target_y = y_of(TargetValue);
    painter->setPen(QPen(TargetColor, 0, Qt::DashLine));
    painter->drawLine(QPointF(area.left(), target_y), QPointF(area.right(), target_y));

    if (!figures_.settled) {
        // Anchored at the right edge, DrawLabel moves the note back left until it fits, so it sits
        // in the top-right corner.
        DrawLabel(painter, area, QPointF(area.right(), area.top() + 2.0), NotSettledNote(),
                  NoteColor);
        // Each return path restores the painter saved above.
        painter->restore();
        return;
    }

    // Antialiasing is turned on only for the figures; the band and target line are drawn without
    // it.
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (figures_.rise_start_s && figures_.rise_end_s) {
        const double left = x_of(*figures_.rise_start_s);
        // With equal rise start and end, the fill is zero wide and only one line shows.
        const double right = x_of(*figures_.rise_end_s);
        painter->fillRect(QRectF(QPointF(left, area.top()), QPointF(right, area.bottom())),
                          RiseFill);
        painter->setPen(QPen(RiseColor, 0));
        painter->drawLine(QPointF(left, area.top()), QPointF(left, area.bottom()));
        painter->drawLine(QPointF(right, area.top()), QPointF(right, area.bottom()));
        // Beside the interval, halfway up the rise.
        DrawLabel(painter, area, QPointF(right + 3.0, y_of(0.5) - line_height / 2.0),
                  RiseLabel(*figures_.rise_end_s - *figures_.rise_start_s, format_), RiseColor);
    }
    if (figures_.settling_time_s) {
        // Clamped like every coordinate, a settling time off screen still draws a line at a finite
        // place, clipped away.
        const double x = x_of(*figures_.settling_time_s);
        painter->setPen(QPen(SettlingColor, 0, Qt::DashLine));
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        // At the foot of the line, clear of the band and the peak.
        DrawLabel(painter, area, QPointF(x + 3.0, area.bottom() - line_height - 2.0),
                  SettlingLabel(*figures_.settling_time_s, format_), SettlingColor);
    }
    if (figures_.peak_time_s && figures_.peak_value) {
        // Time and value are mapped through the series' axes, so the circle sits on the curve at
        // its peak.
        const QPointF peak(x_of(*figures_.peak_time_s), y_of(*figures_.peak_value));
        painter->setPen(QPen(PeakColor, 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(peak, 3.5, 3.5);
        // Above the point; under it where the point is near the top.
        const double above = peak.y() - line_height - 4.0;
        DrawLabel(painter, area,
                  QPointF(peak.x() + 5.0, above >= area.top() ? above : peak.y() + 6.0),
                  PeakLabel(*figures_.peak_value, format_), PeakColor);
    }
    // Restoring the painter undoes the clip, font, pen, brush and antialiasing set for the
    // markers.
    painter->restore();
}

} // namespace pitchap
