// SPDX-License-Identifier: GPL-3.0-or-later
// A chart in a plane, as the analysis and the tuning windows draw it:
// several named columns of values over one shared x grid (time or
// frequency), drawn as lines (or as points) on a linear or logarithmic x
// axis, a left y axis and, where wanted, a right one; plus marks (reference
// lines, crossovers, margins) that are drawn and named in the legend but are
// not data. It has the main chart's zoom and pan, readout and context menu
// (TInteractiveChartView): the readout shows x and every column's value at
// the grid point nearest the pointer; the CSV export and the copy hold the x
// grid and the columns (an empty field where a column has no value).
//
// Curves in the plane (a Nyquist plot, a root locus) carry, instead of the
// shared grid, a parameter along them (ω, a gain): the readout shows the
// curve point nearest the pointer on the screen with its parameter, and the
// CSV export holds every curve point (curve, parameter, x, y). Areas (a
// requirement's forbidden region) are filled translucently.
//
// The legend shows every name as plain text (any name: a stored design's
// comes from the user), its first and last characters where it is long; the
// readout and the CSV hold the whole name.
//
// Zoom and pan move the x axis and the left y axis; a right axis keeps its
// range.
#pragma once

#include "app/chart/interactive_chart_view.h"
#include "app/chart/plane_chart_data.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QAbstractSeries;
class QAreaSeries;
class QLineSeries;
class QXYSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace pitchap {

class TPlaneChartView : public TInteractiveChartView {
    Q_OBJECT

public:
    // x_name names x in the readout and the CSV ("t", "ω"), x_unit follows
    // its value in the readout.
    TPlaneChartView(bool log_x, const QString& x_title, const QString& y_title,
                    const QString& x_name, const QString& x_unit, QWidget* parent = nullptr);

    // Replaces what the chart shows and returns to the ranges of the data.
    void Show(TPlaneChartData data);
    const TPlaneChartData& Data() const { return data_; }
    // The right axis' title, for the charts that use it.
    void SetRightTitle(const QString& title) { right_title_ = title; }

    // The CSV text of the data under the chart's number format.
    std::string Csv() const;
    // The curve point nearest a point of the viewport, within max_pixels
    // on the screen: its curve's and its own index.
    struct TCurvePointIndex {
        std::size_t curve = 0;
        std::size_t point = 0;
    };
    std::optional<TCurvePointIndex> NearestCurvePoint(QPointF viewport_point,
                                                      double max_pixels) const;
    // Where a value point lands in the viewport.
    QPointF ViewportPointOf(QPointF value) const;

private:
    std::optional<TReadoutSpot> ReadoutAt(QPointF at) const;
    std::optional<TReadoutSpot> CurveReadoutAt(QPointF at) const;

    QAbstractAxis* x_axis_;
    QValueAxis* y_axis_;
    QValueAxis* right_axis_ = nullptr;
    QString right_title_;
    QString x_name_;
    QString x_unit_;
    bool log_x_;
    QLineSeries* anchor_ = nullptr;
    // The series shown for the columns, then the marks, and their kinds.
    struct TSeriesKind {
        bool points = false; // a scatter series
        bool line = false;   // a TLineSeries
        bool right_axis = false;
        friend bool operator==(const TSeriesKind&, const TSeriesKind&) = default;
    };
    std::vector<QXYSeries*> shown_;
    std::vector<TSeriesKind> shown_kinds_;
    std::vector<QAreaSeries*> areas_;
    TPlaneChartData data_;
};

} // namespace pitchap
