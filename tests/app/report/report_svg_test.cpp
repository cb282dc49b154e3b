// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML report's charts as SVG, which keeps no clip: a chart whose curve
// spirals far out of the axes' ranges, whose column rises above them and
// whose area and mark reach far beyond them draws all of it within the
// plot, as the PDF does; and a column of 10000 smooth samples goes into
// the file as a few points that keep it within a tenth of a unit.
#include "app/report/report_chart.h"
#include "app/report/report_html.h"

#include <QColor>
#include <QPen>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <vector>

namespace pitchap {
namespace {

const QColor CurveColor(0x12, 0x34, 0x56);
const QColor ColumnColor(0x65, 0x43, 0x21);
const QColor AreaColor(0x22, 0x88, 0x44, 60);
const QColor MarkColor(0x99, 0x11, 0x77);
const QColor CornerColor(0x01, 0x02, 0x03); // a mark from corner to corner

// One polyline or path of the SVG, where it lands on the chart.
struct TDrawn {
    QString stroke;
    QString fill;
    std::vector<QPointF> points;
};

std::vector<TDrawn> Drawings(const QByteArray& svg) {
    std::vector<TDrawn> drawn;
    QXmlStreamReader xml(svg);
    struct TGroup {
        QString stroke, fill;
        QPointF offset;
    };
    std::vector<TGroup> groups{{}};
    const QRegularExpression number(QStringLiteral("-?[0-9.]+(?:e-?[0-9]+)?"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g"))
            groups.pop_back();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("g")) {
            TGroup group = groups.back();
            if (a.hasAttribute(QLatin1String("stroke")))
                group.stroke = a.value(QLatin1String("stroke")).toString();
            if (a.hasAttribute(QLatin1String("fill")))
                group.fill = a.value(QLatin1String("fill")).toString();
            const QString transform = a.value(QLatin1String("transform")).toString();
            if (transform.startsWith(QLatin1String("matrix("))) {
                const QStringList m = transform.mid(7).chopped(1).split(QLatin1Char(','));
                group.offset += QPointF(m[4].toDouble(), m[5].toDouble());
            }
            groups.push_back(group);
            continue;
        }
        QString values;
        if (xml.name() == QLatin1String("polyline"))
            values = a.value(QLatin1String("points")).toString();
        else if (xml.name() == QLatin1String("path"))
            values = a.value(QLatin1String("d")).toString();
        else
            continue;
        std::vector<double> v;
        for (const QRegularExpressionMatch& m : number.globalMatch(values))
            v.push_back(m.captured().toDouble());
        TDrawn d{groups.back().stroke, groups.back().fill, {}};
        for (std::size_t i = 0; i + 1 < v.size(); i += 2)
            d.points.push_back(groups.back().offset + QPointF(v[i], v[i + 1]));
        drawn.push_back(std::move(d));
    }
    return drawn;
}

class ReportSvgTest : public QObject {
    Q_OBJECT

private slots:
    void chartStaysInItsPlotAndSmall() {
        TReportChart chart;
        chart.title = QStringLiteral("fixture");
        chart.x_title = QStringLiteral("x");
        chart.y_title = QStringLiteral("y");
        TPlaneChartData& data = chart.data;
        data.x_range = {0.0, 10.0, 6};
        data.y_range = {-1.0, 1.0, 5};
        // A column: a slow wave that rises above the range after x = 8.
        for (int i = 0; i < 10000; ++i) {
            const double x = i * 10.0 / 9999.0;
            data.x.push_back(x);
        }
        TChartColumn column{QStringLiteral("column"), QPen(ColumnColor, 2), {}};
        for (const double x : data.x)
            column.y.push_back(0.5 * std::sin(x) + (x > 8.0 ? 3.0 * (x - 8.0) : 0.0));
        data.columns.push_back(std::move(column));
        data.areas.push_back({QStringLiteral("area"),
                              AreaColor,
                              {{-100.0, 100.0}, {5.0, 100.0}, {100.0, 100.0}},
                              {{-100.0, 0.5}, {5.0, 0.5}, {100.0, 0.5}}});
        data.marks.push_back(
            {QStringLiteral("mark"), QPen(MarkColor, 1), {{-50.0, -0.5}, {50.0, -0.5}}});
        data.marks.push_back(
            {QStringLiteral("corners"), QPen(CornerColor, 1), {{0.0, -1.0}, {10.0, 1.0}}});
        // A curve: a spiral out from the middle, far beyond the ranges.
        TChartCurve curve{QStringLiteral("curve"), QPen(CurveColor, 2), {}, {}, false};
        for (int i = 0; i < 3000; ++i) {
            const double t = i * 0.01;
            curve.points.append(QPointF(5.0 + 0.1 * t * std::cos(t), 0.04 * t * std::sin(t)));
            curve.parameter.push_back(t);
        }
        data.curves.push_back(std::move(curve));

        TDesignReport report;
        report.title = QStringLiteral("report");
        report.sections.push_back({QStringLiteral("charts"), {TReportBlock{chart}}});
        const QByteArray html = ReportHtml(report);
        const qsizetype start = html.indexOf("<svg");
        const qsizetype end = html.indexOf("</svg>");
        QVERIFY(start >= 0 && end > start);
        const std::vector<TDrawn> drawn = Drawings(html.mid(start, end + 6 - start));

        // The plot's box: the ends of the mark from corner to corner.
        QRectF plot;
        for (const TDrawn& d : drawn)
            if (d.stroke == CornerColor.name() && d.points.size() >= 2)
                plot = QRectF(d.points.front(), d.points.back()).normalized();
        QVERIFY2(plot.width() > 100 && plot.height() > 100, "no corner mark");
        const QRectF within = plot.adjusted(-0.01, -0.01, 0.01, 0.01);

        int curve_points = 0, column_points = 0, area_points = 0, mark_points = 0;
        for (const TDrawn& d : drawn) {
            int* count = d.stroke == CurveColor.name()    ? &curve_points
                         : d.stroke == ColumnColor.name() ? &column_points
                         : d.stroke == MarkColor.name()   ? &mark_points
                         : d.fill == AreaColor.name()     ? &area_points
                                                          : nullptr;
            if (count == nullptr)
                continue;
            for (const QPointF& p : d.points) {
                QVERIFY2(within.contains(p),
                         qPrintable(QStringLiteral("%1 %2 at (%3, %4), outside the plot")
                                        .arg(d.stroke, d.fill)
                                        .arg(p.x())
                                        .arg(p.y())));
                ++*count;
            }
        }
        // Each is drawn, in few points: the legend's marker is a rect.
        QVERIFY(curve_points > 50);
        QVERIFY(area_points >= 3);
        QVERIFY(mark_points >= 2);
        QVERIFY2(column_points > 10 && column_points < 500,
                 qPrintable(QStringLiteral("%1 points of the column").arg(column_points)));
    }
};

} // namespace
} // namespace pitchap

QTEST_MAIN(pitchap::ReportSvgTest)
#include "report_svg_test.moc"
