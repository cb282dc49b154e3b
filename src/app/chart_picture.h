// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a chart for reports: PNG, SVG and PDF, each drawn from the
// chart as it is shown (zoom and markers included; the pointer's readout
// and a rubber band being dragged are not part of it).
#pragma once

#include <QByteArray>
#include <QString>
#include <QTransform>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QChartView;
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
// cannot be encoded.
//
// Before the chart is drawn, prepare (if given) learns where the scene's
// points land in the picture's device units (pixels of a PNG, dots of the
// PDF's resolution), or nothing for an SVG file, which a viewer can enlarge
// without limit; a chart then draws its lines for that resolution.
using TPictureRaster = std::function<void(const std::optional<QTransform>& scene_to_device)>;
QByteArray ChartPicture(QChartView* view, TPictureFormat format,
                        const TPictureRaster& prepare = {});

} // namespace pitchap
