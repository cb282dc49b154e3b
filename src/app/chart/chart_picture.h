// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a chart for reports: PNG, SVG and PDF, each drawn from the
// chart as it is shown (zoom and markers included; the pointer's readout
// and a rubber band being dragged are not part of it).
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QChartView;
class QPainter;
class QRectF;
QT_END_NAMESPACE

namespace pitchap {

enum class TPictureFormat { Png, Svg, Pdf };

// The format that a file name's suffix names (png, svg, pdf, any letter
// case), or nothing.
std::optional<TPictureFormat> PictureFormatOfFile(const QString& path);

// A PNG picture has this many pixels for each pixel of the chart, and
// says so in its resolution (192 dots per inch): it shows at the chart's
// size and stays sharp in print.
inline constexpr int PngScale = 2;

// The picture's file content:
// - PNG: the chart's size times PngScale in pixels, on white;
// - SVG: vector drawing with the chart's size as its size and view box;
// - PDF: one A4 landscape page, the chart scaled to fill the page within
//   margins of 15 mm, as vectors.
// Nothing is written anywhere. Raises pitchap::Exception when the picture
// cannot be encoded. Lines of many points (TLineSeries) are drawn at the
// picture's resolution: the pixels of a PNG, the dots of the PDF's, every
// point in an SVG file, which a viewer can enlarge without limit.
QByteArray ChartPicture(QChartView* view, TPictureFormat format);

// An SVG picture of size (its size and view box) with title, drawn by draw
// into the whole of it. Raises pitchap::Exception when it cannot be drawn.
QByteArray SvgPicture(QSize size, const QString& title,
                      const std::function<void(QPainter&, const QRectF&)>& draw);

} // namespace pitchap
