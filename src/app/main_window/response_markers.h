// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of a step response drawn over the chart: the target line
// h = 1 with the ±5 % band around it, the rise interval (from 0.1 to 0.9),
// the settling time into the band and the peak with its value. They are
// the core's step-response metrics of the samples on the chart.
//
// Figures of a step response only mean something for a response that
// settles: one that does not enter the ±5 % band for good before the run
// ends (a diverging or a still creeping response) gets no figure at all,
// only the target line, the band and a note that it has not settled. A
// largest value that the response does not fall back from (one it keeps to
// the end of the run, or one at its very start) is no peak and gets no
// peak marker.
#pragma once

#include "core/model/sample_array.h"
#include "core/text/format_settings.h"

#include <QGraphicsItem>
#include <QString>
#include <QStringList>

#include <optional>

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
QT_END_NAMESPACE

namespace pitchap {

// What the markers show of one response; times in seconds.
struct TMarkerFigures {
    bool settled = false; // within 1 ± 5 % from settling_time_s to the end of the run
    std::optional<double> settling_time_s;
    std::optional<double> rise_start_s; // first sample at or above 0.1
    std::optional<double> rise_end_s;   // first sample at or above 0.9
    std::optional<double> peak_time_s;
    std::optional<double> peak_value;
};

// The figures that the markers show for these samples.
TMarkerFigures MarkerFiguresFor(const TSampleArray& Teta);

// One item over the plot area of a chart that draws every marker; it paints
// a handful of lines and labels whatever the number of samples.
class TResponseMarkers : public QGraphicsItem {
public:
    // A child of chart; series gives the axes that place the markers.
    TResponseMarkers(QChart* chart, QAbstractSeries* series);

    void SetFigures(const TMarkerFigures& figures);
    const TMarkerFigures& Figures() const { return figures_; }
    // The number format of the labels; a change redraws them.
    void SetNumberFormat(const TFormatSettings& format);

    // The labels as they are drawn now (number text under the number
    // format), from the top of the drawing down: the note or the figures.
    QStringList Labels() const;

    // The plot area has moved or changed its size.
    void PlotAreaChanged();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* chart_;
    QAbstractSeries* series_;
    TMarkerFigures figures_;
    TFormatSettings format_;
};

} // namespace pitchap
