// SPDX-License-Identifier: GPL-3.0-or-later
// Exports of a chart to a file the user named or to the clipboard: its
// picture (PNG, SVG, PDF, see chart_picture.h) and its points as CSV text.
// A file is written whole or not at all (ReplaceFile).
#pragma once

#include "app/chart/chart_picture.h"

#include <QString>

#include <string>

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace pitchap {

// Writes the picture of the chart as view shows it to path, in the format
// of the path's suffix (png, svg, pdf) or, for another suffix, fallback.
// Raises pitchap::Exception (EInOutError for a failed write).
void SaveChartPicture(QChartView* view, const QString& path, TPictureFormat fallback);

// Writes text to path; raises EInOutError for a failed write.
void SaveChartPoints(const QString& path, const std::string& text);

// Puts text on the clipboard.
void CopyChartPoints(const std::string& text);

} // namespace pitchap
