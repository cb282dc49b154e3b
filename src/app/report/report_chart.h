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

// Draws chart into target (keeping its proportions, centred), on white.
void DrawReportChart(const TReportChart& chart, QPainter& painter, const QRectF& target);

} // namespace pitchap
