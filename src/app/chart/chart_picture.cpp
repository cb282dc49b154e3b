// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/chart_picture.h"

#include "core/model/errors.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace pitchap {

namespace {

// This title goes into the SVG and PDF files. It is looked up in the "ChartPicture" translation
// context.
QString Title() {
    return QCoreApplication::translate("ChartPicture", "Переходной процесс");
}

// Draws the chart as the view shows it into target.
void DrawChart(QChartView* view, QPainter* painter, const QRectF& target) {
    // The source is the chart's own rectangle in the scene, so items outside it are not drawn.
    // KeepAspectRatio can leave part of target empty, and the white fill covers that part.
    const QRectF source = view->chart()->sceneBoundingRect();
    painter->fillRect(target, Qt::white);
    view->scene()->render(painter, target, source, Qt::KeepAspectRatio);
}

QByteArray Png(QChartView* view, QSize size) {
    // The image has PngScale times the chart's pixels. With the device pixel ratio set, the
    // painter still works in the chart's units, so target below is the unscaled size.
    QImage image(size * PngScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(PngScale);
    // The resolution is 96 dpi times PngScale, stored as dots per meter: 96 × 2 / 0.0254 ≈ 7559.
    const int dots_per_meter = static_cast<int>(std::lround(96.0 * PngScale / 0.0254));
    image.setDotsPerMeterX(dots_per_meter);
    image.setDotsPerMeterY(dots_per_meter);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has ended before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRectF target(QPointF(0, 0), QSizeF(size));
        DrawChart(view, &painter, target);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Exception("Cannot encode the picture as PNG");
    return bytes;
}

QByteArray Svg(QChartView* view, QSize size) {
    return SvgPicture(size, Title(), [view](QPainter& painter, const QRectF& whole) {
        DrawChart(view, &painter, whole);
    });
}

QByteArray Pdf(QChartView* view, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(Title());
    writer.setCreator(QStringLiteral("pitchap"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    // If begin fails, an Exception is raised instead of returning an empty document.
    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception("Cannot encode the picture as PDF");
    // The page's printable area, the chart as large as it fits, centred.
    const QSizeF page(writer.width(), writer.height());
    const QSizeF fitted = QSizeF(size).scaled(page, Qt::KeepAspectRatio);
    // Only the horizontal offset centres the chart, and the top stays at zero. For example, a page
    // 3000 dots wide and a fitted chart 2400 wide give x = 300.
    const QRectF target(QPointF((page.width() - fitted.width()) / 2.0, 0.0), fitted);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawChart(view, &painter, target);
    painter.end();
    return bytes;
}

} // namespace

// QFileInfo::suffix takes the text after the last dot, so "a.tar.png" gives png. A name without a
// dot gives nothing.
std::optional<TPictureFormat> PictureFormatOfFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return TPictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return TPictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return TPictureFormat::Pdf;
    return std::nullopt;
}

QByteArray SvgPicture(QSize size, const QString& title,
                      const std::function<void(QPainter&, const QRectF&)>& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The view box equals the size, so draw works in the chart's own pixel units.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    QPainter painter;
    if (!painter.begin(&generator))
        throw Exception("Cannot encode the picture as SVG");
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return bytes;
}

QByteArray ChartPicture(QChartView* view, TPictureFormat format) {
    // The chart's size, rounded to whole pixels, is the basis of all three formats.
    const QSize size = view->chart()->size().toSize();
    switch (format) {
    case TPictureFormat::Png:
        return Png(view, size);
    case TPictureFormat::Svg:
        return Svg(view, size);
    case TPictureFormat::Pdf:
        return Pdf(view, size);
    }
    // Every enumerator returns above, so this is reached only for a value outside the enum. It
    // gives an empty array.
    return {};
}

} // namespace pitchap
