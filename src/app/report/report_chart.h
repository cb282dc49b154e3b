// SPDX-License-Identifier: GPL-3.0-or-later
// A chart of the design report drawn into any painter (a PDF page, an SVG
// generator) as vectors, by the plane chart the windows show, laid out
// offscreen at a size of its own and scaled into the target.
#pragma once

#include "app/report/design_report.h"

#include <QRectF>
#include <QSize>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace pitchap {

// The size, in screen pixels, at which a report's chart is laid out: its
// fonts and lines keep their proportions to it wherever it is drawn.
inline constexpr QSize ReportChartSize{760, 440};

// How far, in the chart's units (ReportChartSize), a line in an SVG
// picture may run from a sample it leaves out: a browser that shows the
// chart three times as large still moves no line by a third of a pixel.
inline constexpr double ReportVectorTolerance = 0.1;

// Draws chart into target (keeping its proportions, centred), on white.
void DrawReportChart(const TReportChart& chart, QPainter& painter, const QRectF& target);

} // namespace pitchap
