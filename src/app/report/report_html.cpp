// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report/report_html.h"

#include "app/chart/chart_picture.h"
#include "app/report/report_chart.h"
#include "app/report/report_chart_clip.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace pitchap {

namespace {

// The style the head carries: "tr.failed" colours the rows Table marks, figures keep off page
// breaks when printed, and an svg wider than the column shrinks with its height following, keeping
// its proportions.
const char* const Style =
    R"(body{font-family:"DejaVu Sans",sans-serif;max-width:60em;margin:2em auto;padding:0 1em;color:#111}
h1{font-size:1.6em}h2{font-size:1.25em;margin-top:1.6em;border-bottom:1px solid #ccc}
table{border-collapse:collapse;margin:.5em 0 1em}th,td{border:1px solid #999;padding:.2em .5em;text-align:left;vertical-align:top}
th{background:#e8ecf2}tr.failed td{background:#fbdddd}
figure{margin:1em 0;page-break-inside:avoid}figcaption{font-weight:bold;margin-bottom:.3em}svg{max-width:100%;height:auto})";

// Entities replace <, >, & and ", so a name or cell holding markup shows as the text it is.
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The chart as an svg element, without the XML declaration of a file. Its
// areas and marks are clipped to the plot beforehand: SVG keeps no clip.
QByteArray ChartSvg(TReportChart chart) {
    // The chart is a copy here, so the clipping leaves the report's own chart as it was for any
    // other writer.
    ClipAreasAndMarks(chart);
    const QByteArray bytes =
        SvgPicture(ReportChartSize, chart.title, [&chart](QPainter& painter, const QRectF& whole) {
            DrawReportChart(chart, painter, whole);
        });
    // The generator's output begins with an XML declaration, which has no place inside an HTML
    // body; if no "<svg" is found, the figure is left with its caption only.
    const qsizetype start = bytes.indexOf("<svg");
    return start < 0 ? QByteArray() : bytes.mid(start);
}

void Table(const TReportTable& t, QString& html) {
    html += QStringLiteral("<table>\n");
    if (!t.headings.isEmpty()) {
        html += QStringLiteral("<tr>");
        for (const QString& h : t.headings)
            html += QStringLiteral("<th>%1</th>").arg(Escaped(h));
        html += QStringLiteral("</tr>\n");
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        // A row is marked if its index appears anywhere in failed_rows; the same index listed
        // twice marks it once, and an index with no row marks nothing.
        const bool failed = std::find(t.failed_rows.begin(), t.failed_rows.end(),
                                      static_cast<int>(r)) != t.failed_rows.end();
        html += failed ? QStringLiteral("<tr class=\"failed\">") : QStringLiteral("<tr>");
        for (const QString& cell : t.rows[r])
            html += QStringLiteral("<td>%1</td>").arg(Escaped(cell));
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
}

} // namespace

QByteArray ReportHtml(const TDesignReport& report) {
    // %1 takes the title twice, in the head and as the page's heading. The multi-argument arg
    // fills every marker in one pass, so a "%2" inside the title stays as written. An empty
    // language falls back to "ru", the report's default.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%3\">\n<head>\n<meta "
                                  "charset=\"utf-8\">\n<title>%1</title>\n<style>\n%2\n</style>\n"
                                  "</head>\n<body>\n<h1>%1</h1>\n")
                       .arg(Escaped(report.title), QString::fromUtf8(Style),
                            report.language.isEmpty() ? QStringLiteral("ru") : report.language);
    for (const TReportSection& section : report.sections) {
        html += QStringLiteral("<h2>%1</h2>\n").arg(Escaped(section.heading));
        for (const TReportBlock& block : section.blocks) {
            // Each block becomes one element: a text becomes a paragraph, a table a table, and a
            // chart a figure with its title as caption.
            if (const auto* t = std::get_if<TReportText>(&block))
                html += QStringLiteral("<p>%1</p>\n").arg(Escaped(t->text));
            else if (const auto* table = std::get_if<TReportTable>(&block))
                Table(*table, html);
            else if (const auto* c = std::get_if<TReportChart>(&block))
                html += QStringLiteral("<figure>\n<figcaption>%1</figcaption>\n%2\n</figure>\n")
                            .arg(Escaped(c->title), QString::fromUtf8(ChartSvg(*c)));
        }
    }
    html += QStringLiteral("</body>\n</html>\n");
    // The bytes are UTF-8, matching the charset declared in the head.
    return html.toUtf8();
}

} // namespace pitchap
