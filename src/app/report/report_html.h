// SPDX-License-Identifier: GPL-3.0-or-later
// The design report as one HTML5 file that needs nothing beside it: its
// style in the head, each chart inline as SVG drawn by the windows' chart
// code (QSvgGenerator), every text escaped.
#pragma once

#include "app/report/design_report.h"

#include <QByteArray>

namespace pitchap {

// The HTML file's content (UTF-8); nothing is written anywhere. Raises
// pitchap::Exception when a chart cannot be drawn.
QByteArray ReportHtml(const TDesignReport& report);

} // namespace pitchap
