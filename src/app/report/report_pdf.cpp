// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report/report_pdf.h"

#include "app/report/report_chart.h"
#include "core/model/errors.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>
#include <vector>

namespace pitchap {

namespace {

constexpr int Resolution = 300; // dots per inch of the page's coordinates

double Mm(double mm) {
    return mm / 25.4 * Resolution;
}

// Lays the blocks out page by page, top to bottom.
class TPdfLayout {
public:
    TPdfLayout(QPdfWriter& writer, QPainter& painter)
        : writer_(writer), painter_(painter), width_(writer.width()),
          bottom_(writer.height() - Mm(10)) {
        text_font_ = QFont(QStringLiteral("DejaVu Sans"));
        text_font_.setPointSizeF(9.5);
        heading_font_ = text_font_;
        heading_font_.setPointSizeF(13);
        heading_font_.setBold(true);
        title_font_ = heading_font_;
        title_font_.setPointSizeF(17);
    }

    void Title(const QString& title) {
        const double h = TextHeight(title_font_, title, width_);
        DrawText(title_font_, title, QRectF(0, y_, width_, h));
        y_ += h + Mm(4);
    }

    void Section(const TReportSection& section) {
        // The heading stays with the start of what follows it.
        const double h = TextHeight(heading_font_, section.heading, width_);
        const double first = section.blocks.empty() ? 0.0 : FirstHeight(section.blocks.front());
        Need(h + Mm(2) + first);
        y_ += Mm(3);
        DrawText(heading_font_, section.heading, QRectF(0, y_, width_, h));
        y_ += h + Mm(2);
        for (const TReportBlock& block : section.blocks)
            std::visit([this](const auto& b) { Block(b); }, block);
    }

    void Finish() { PageNumber(); }

private:
    // Starts a new page unless height fits below y.
    void Need(double height) {
        if (y_ + height > bottom_ && y_ > 0)
            NewPage();
    }

    void NewPage() {
        PageNumber();
        if (!writer_.newPage())
            throw Exception("Cannot add a page to the PDF document");
        y_ = 0;
        ++page_;
    }

    void PageNumber() {
        const QString number = QString::number(page_);
        const QRectF foot(0, writer_.height() - Mm(6), width_, Mm(6));
        painter_.setFont(text_font_);
        painter_.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, number);
    }

    double TextHeight(const QFont& font, const QString& text, double width) const {
        const QFontMetricsF metrics(font, &writer_);
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    void DrawText(const QFont& font, const QString& text, const QRectF& rect) {
        painter_.setFont(font);
        painter_.drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }

    double ChartHeight() const {
        return width_ * ReportChartSize.height() / ReportChartSize.width();
    }

    double FirstHeight(const TReportBlock& block) const {
        if (const auto* t = std::get_if<TReportText>(&block))
            return TextHeight(text_font_, t->text, width_);
        if (const auto* c = std::get_if<TReportChart>(&block))
            return TextHeight(text_font_, c->title, width_) + Mm(1) + ChartHeight();
        return Mm(16); // the headings and the first rows of a table
    }

    void Block(const TReportText& t) {
        const double h = TextHeight(text_font_, t.text, width_);
        Need(h);
        DrawText(text_font_, t.text, QRectF(0, y_, width_, h));
        y_ += h + Mm(2);
    }

    void Block(const TReportChart& c) {
        const double title = TextHeight(text_font_, c.title, width_);
        Need(title + Mm(1) + ChartHeight());
        QFont bold = text_font_;
        bold.setBold(true);
        DrawText(bold, c.title, QRectF(0, y_, width_, title));
        y_ += title + Mm(1);
        DrawReportChart(c, painter_, QRectF(0, y_, width_, ChartHeight()));
        y_ += ChartHeight() + Mm(4);
    }

    // The columns' widths: each as wide as its widest cell, and where that
    // is wider than the page, the widest columns narrowed until it fits
    // (their cells wrap).
    std::vector<double> ColumnWidths(const TReportTable& t) const {
        QFont bold = text_font_;
        bold.setBold(true);
        const QFontMetricsF metrics(text_font_, &writer_), bold_metrics(bold, &writer_);
        const std::size_t n = static_cast<std::size_t>(
            std::max<qsizetype>(t.headings.size(), t.rows.empty() ? 0 : t.rows.front().size()));
        std::vector<double> widths(n, Mm(8));
        // A little more than the text's advance: the wrapping measures a
        // line's bounding box, which may reach past it.
        const auto widen = [&](const QStringList& cells, const QFontMetricsF& m) {
            for (std::size_t i = 0; i < n && i < static_cast<std::size_t>(cells.size()); ++i)
                widths[i] =
                    std::max(widths[i], m.horizontalAdvance(cells[static_cast<qsizetype>(i)]) +
                                            2 * Pad() + Mm(0.6));
        };
        widen(t.headings, bold_metrics);
        for (const QStringList& row : t.rows)
            widen(row, metrics);
        // Lower the widest columns to a common width until the sum fits.
        while (std::accumulate(widths.begin(), widths.end(), 0.0) > width_) {
            std::vector<double> sorted = widths;
            std::sort(sorted.rbegin(), sorted.rend());
            const double excess = std::accumulate(widths.begin(), widths.end(), 0.0) - width_;
            std::size_t k = 1;
            while (k < sorted.size() && sorted[k] == sorted[0])
                ++k;
            const double next = k < sorted.size() ? sorted[k] : 0.0;
            const double cap = std::max(next, sorted[0] - excess / static_cast<double>(k));
            for (double& w : widths)
                w = std::min(w, cap);
            if (cap <= Mm(8))
                break;
        }
        return widths;
    }

    static double Pad() { return Mm(1.2); }

    double RowHeight(const QStringList& cells, const std::vector<double>& widths,
                     const QFont& font) const {
        double h = 0;
        for (std::size_t i = 0; i < widths.size() && i < static_cast<std::size_t>(cells.size());
             ++i)
            h = std::max(h,
                         TextHeight(font, cells[static_cast<qsizetype>(i)], widths[i] - 2 * Pad()));
        return std::max(h, TextHeight(font, QStringLiteral("0"), width_)) + 2 * Pad();
    }

    void Row(const QStringList& cells, const std::vector<double>& widths, const QFont& font,
             double height, const QColor& fill) {
        double x = 0;
        painter_.setPen(QPen(QColor(0x99, 0x99, 0x99), Mm(0.15)));
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const QRectF cell(x, y_, widths[i], height);
            if (fill.isValid())
                painter_.fillRect(cell, fill);
            painter_.drawRect(cell);
            x += widths[i];
        }
        painter_.setPen(Qt::black);
        x = 0;
        for (std::size_t i = 0; i < widths.size() && i < static_cast<std::size_t>(cells.size());
             ++i) {
            DrawText(font, cells[static_cast<qsizetype>(i)],
                     QRectF(x + Pad(), y_ + Pad(), widths[i] - 2 * Pad(), height - 2 * Pad()));
            x += widths[i];
        }
        y_ += height;
    }

    void Block(const TReportTable& t) {
        const std::vector<double> widths = ColumnWidths(t);
        QFont bold = text_font_;
        bold.setBold(true);
        const bool headed = !t.headings.isEmpty();
        const double head = headed ? RowHeight(t.headings, widths, bold) : 0.0;
        const QColor head_fill(0xe8, 0xec, 0xf2), failed_fill(0xfb, 0xdd, 0xdd);
        // A table that fits on one page is not split.
        double whole = head;
        for (const QStringList& row : t.rows)
            whole += RowHeight(row, widths, text_font_);
        if (whole <= bottom_)
            Need(whole);
        bool first = true;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const double h = RowHeight(t.rows[r], widths, text_font_);
            if (first || y_ + h > bottom_) {
                Need(head + h);
                if (headed)
                    Row(t.headings, widths, bold, head, head_fill);
                first = false;
            }
            const bool failed = std::find(t.failed_rows.begin(), t.failed_rows.end(),
                                          static_cast<int>(r)) != t.failed_rows.end();
            Row(t.rows[r], widths, text_font_, h, failed ? failed_fill : QColor());
        }
        y_ += Mm(3);
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    double width_;
    double bottom_; // below it the page number
    double y_ = 0;
    int page_ = 1;
    QFont text_font_, heading_font_, title_font_;
};

} // namespace

QByteArray ReportPdf(const TDesignReport& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("pitchap"));
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception("Cannot make the PDF document");
    painter.setRenderHint(QPainter::Antialiasing);
    TPdfLayout layout(writer, painter);
    layout.Title(report.title);
    for (const TReportSection& section : report.sections)
        layout.Section(section);
    layout.Finish();
    painter.end();
    return bytes;
}

} // namespace pitchap
