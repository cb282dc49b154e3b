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

// Converts millimetres to page units at Resolution dots per inch: at 300, Mm(10) = 10 / 25.4 × 300
// ≈ 118.1 units.
double Mm(double mm) {
    return mm / 25.4 * Resolution;
}

// Lays the blocks out page by page, top to bottom.
class TPdfLayout {
public:
    // bottom_ reserves the lowest 10 mm of the page area for the page number, which PageNumber
    // draws in the last 6 mm. The heading and title fonts are copied from the text font, so all
    // three share one family.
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

    // The title is measured at full width, so a long title wraps and y_ moves down by its wrapped
    // height plus 4 mm.
    void Title(const QString& title) {
        const double h = TextHeight(title_font_, title, width_);
        DrawText(title_font_, title, QRectF(0, y_, width_, h));
        y_ += h + Mm(4);
    }

    void Section(const TReportSection& section) {
        // The heading stays with the start of what follows it.
        const double h = TextHeight(heading_font_, section.heading, width_);
        // An empty section has no first block, so only the heading and its gap must fit.
        const double first = section.blocks.empty() ? 0.0 : FirstHeight(section.blocks.front());
        // The heading moves to a new page together with the start of its first block, or with the
        // whole first block when that block is text, a chart or a table that fits on a page.
        Need(h + Mm(2) + first);
        y_ += Mm(3);
        DrawText(heading_font_, section.heading, QRectF(0, y_, width_, h));
        y_ += h + Mm(2);
        // std::visit picks the Block overload that matches the variant's type.
        for (const TReportBlock& block : section.blocks)
            std::visit([this](const auto& b) { Block(b); }, block);
    }

    // Each earlier page got its number in NewPage, so this draws only the last page's number. It
    // must run once, after the last section and before the painter ends.
    void Finish() { PageNumber(); }

private:
    // Starts a new page unless height fits below y.
    void Need(double height) {
        // The y_ > 0 test means a block taller than a whole page is drawn from the top of a fresh
        // page and runs past bottom_, instead of leaving an empty page.
        if (y_ + height > bottom_ && y_ > 0)
            NewPage();
    }

    void NewPage() {
        // The page being left is numbered before the writer moves on, so page_ still holds its
        // number.
        PageNumber();
        if (!writer_.newPage())
            throw Exception("Cannot add a page to the PDF document");
        y_ = 0;
        ++page_;
    }

    void PageNumber() {
        const QString number = QString::number(page_);
        // The foot strip is the last 6 mm of the page area, inside the 10 mm kept free by bottom_.
        const QRectF foot(0, writer_.height() - Mm(6), width_, Mm(6));
        painter_.setFont(text_font_);
        painter_.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, number);
    }

    double TextHeight(const QFont& font, const QString& text, double width) const {
        // Metrics taken on the writer measure in the page's units at Resolution, not in screen
        // pixels. The 1e6-tall box leaves the height unbounded, so the result is the full wrapped
        // height at this width.
        const QFontMetricsF metrics(font, &writer_);
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    void DrawText(const QFont& font, const QString& text, const QRectF& rect) {
        painter_.setFont(font);
        painter_.drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }

    double ChartHeight() const {
        // The chart keeps ReportChartSize's aspect ratio at the full page width: for a 4:3 size
        // and a width of 2000 units, the chart is 1500 units tall.
        return width_ * ReportChartSize.height() / ReportChartSize.width();
    }

    double FirstHeight(const TReportBlock& block) const {
        if (const auto* t = std::get_if<TReportText>(&block))
            return TextHeight(text_font_, t->text, width_);
        if (const auto* c = std::get_if<TReportChart>(&block))
            return TextHeight(text_font_, c->title, width_) + Mm(1) + ChartHeight();
        // A table that fits on a page is kept whole; else its headings and
        // first rows.
        const double whole = TableHeight(std::get<TReportTable>(block));
        // Mm(16) is a fixed height asked for a long table's start; the table's own rows then flow
        // across pages in Block.
        return whole <= bottom_ ? whole : Mm(16);
    }

    double TableHeight(const TReportTable& t) const {
        // The layout is worked out again on each call, so a table's fonts and widths are computed
        // once here and again in Block.
        const TTableLayout l = TableLayout(t);
        double whole = t.headings.isEmpty() ? 0.0 : RowHeight(t.headings, l, l.bold);
        for (const QStringList& row : t.rows)
            whole += RowHeight(row, l, l.font);
        return whole;
    }

    void Block(const TReportText& t) {
        // A text block is never split: it moves whole to a new page, or, when taller than a page,
        // runs past bottom_.
        const double h = TextHeight(text_font_, t.text, width_);
        Need(h);
        DrawText(text_font_, t.text, QRectF(0, y_, width_, h));
        y_ += h + Mm(2);
    }

    void Block(const TReportChart& c) {
        const double title = TextHeight(text_font_, c.title, width_);
        // The title, a 1 mm gap and the chart are asked for together, so the chart never starts on
        // a page without its title.
        Need(title + Mm(1) + ChartHeight());
        QFont bold = text_font_;
        bold.setBold(true);
        DrawText(bold, c.title, QRectF(0, y_, width_, title));
        y_ += title + Mm(1);
        DrawReportChart(c, painter_, QRectF(0, y_, width_, ChartHeight()));
        y_ += ChartHeight() + Mm(4);
    }

    // How a table is drawn: its fonts, its columns' widths and how a cell's
    // text wraps.
    struct TTableLayout {
        QFont font, bold;
        std::vector<double> widths;
        // These flags go both to measuring and to drawing each cell, so heights and drawn text
        // wrap alike.
        int wrap = Qt::TextWordWrap;
    };

    // Each column as wide as its widest cell where the page has room; else
    // every column keeps room for its longest word, and shares the rest in
    // proportion to what it lacks. A table whose words do not fit takes a
    // smaller font first; at the smallest, its cells wrap anywhere. No text
    // is ever cut.
    TTableLayout TableLayout(const TReportTable& t) const {
        // The column count is the larger of the heading count and the first row's cell count;
        // cells past it in later rows are ignored, and rows with fewer cells leave their last
        // columns empty.
        const std::size_t n = static_cast<std::size_t>(
            std::max<qsizetype>(t.headings.size(), t.rows.empty() ? 0 : t.rows.front().size()));
        TTableLayout l;
        // Sizes are tried from largest to smallest, and the first one at which the table fits is
        // returned.
        for (const double points : {9.5, 8.5, 7.5, 6.5}) {
            l.font = text_font_;
            l.font.setPointSizeF(points);
            l.bold = l.font;
            l.bold.setBold(true);
            const QFontMetricsF metrics(l.font, &writer_), bold_metrics(l.bold, &writer_);
            // A little more than the text's advance: the wrapping measures a
            // line's bounding box, which may reach past it.
            const double extra = 2 * Pad() + Mm(0.6);
            // Every column is at least 6 mm wide, even when all its cells are empty.
            std::vector<double> natural(n, Mm(6)), least(n, Mm(6));
            const auto widen = [&](const QStringList& cells, const QFontMetricsF& m) {
                for (std::size_t i = 0; i < n && i < static_cast<std::size_t>(cells.size()); ++i) {
                    const QString& cell = cells[static_cast<qsizetype>(i)];
                    natural[i] = std::max(natural[i], m.horizontalAdvance(cell) + extra);
                    // Splitting only on spaces makes the longest word the narrowest width at which
                    // no word of this column is broken at this size.
                    for (const QString& word : cell.split(QLatin1Char(' ')))
                        least[i] = std::max(least[i], m.horizontalAdvance(word) + extra);
                }
            };
            widen(t.headings, bold_metrics);
            for (const QStringList& row : t.rows)
                widen(row, metrics);
            const double sum_natural = std::accumulate(natural.begin(), natural.end(), 0.0);
            const double sum_least = std::accumulate(least.begin(), least.end(), 0.0);
            if (sum_natural <= width_) {
                l.widths = natural;
                return l;
            }
            if (sum_least <= width_) {
                // Example: width_ 100, sum_least 60, sum_natural 160 give k = 0.4; a column with
                // least 20 and natural 50 gets 20 + 0.4 × 30 = 32, and all widths add up to 60 +
                // 0.4 × 100 = 100.
                const double k = (width_ - sum_least) / (sum_natural - sum_least);
                l.widths.resize(n);
                for (std::size_t i = 0; i < n; ++i)
                    l.widths[i] = least[i] + k * (natural[i] - least[i]);
                return l;
            }
            // At the smallest size, with even the longest words too wide, every column is scaled
            // from its least width until the sum equals width_, and cells may then break inside
            // words.
            if (points == 6.5) {
                l.widths.resize(n);
                for (std::size_t i = 0; i < n; ++i)
                    l.widths[i] = least[i] * width_ / sum_least;
                l.wrap = Qt::TextWrapAnywhere;
            }
        }
        return l;
    }

    // Padding inside each cell, on every side.
    static double Pad() { return Mm(1.2); }

    double CellHeight(const QFont& font, const QString& text, double width, int wrap) const {
        const QFontMetricsF metrics(font, &writer_);
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), wrap, text).height();
    }

    double RowHeight(const QStringList& cells, const TTableLayout& l, const QFont& font) const {
        // Starting from the height of one line keeps a row whose cells are all empty one line
        // tall.
        double h = CellHeight(font, QStringLiteral("0"), width_, l.wrap);
        for (std::size_t i = 0; i < l.widths.size() && i < static_cast<std::size_t>(cells.size());
             ++i)
            h = std::max(h, CellHeight(font, cells[static_cast<qsizetype>(i)],
                                       l.widths[i] - 2 * Pad(), l.wrap));
        // The tallest cell's height plus the padding above and below.
        return h + 2 * Pad();
    }

    void Row(const QStringList& cells, const TTableLayout& l, const QFont& font, double height,
             const QColor& fill) {
        double x = 0;
        // Borders are drawn for every column, even those with no cell in this row; an invalid fill
        // colour draws borders only.
        painter_.setPen(QPen(QColor(0x99, 0x99, 0x99), Mm(0.15)));
        for (const double w : l.widths) {
            const QRectF cell(x, y_, w, height);
            if (fill.isValid())
                painter_.fillRect(cell, fill);
            painter_.drawRect(cell);
            x += w;
        }
        // The pen goes back to black for the text, since it was set to the grey border pen above.
        painter_.setPen(Qt::black);
        painter_.setFont(font);
        x = 0;
        for (std::size_t i = 0; i < l.widths.size() && i < static_cast<std::size_t>(cells.size());
             ++i) {
            const QRectF rect(x + Pad(), y_ + Pad(), l.widths[i] - 2 * Pad(), height - 2 * Pad());
            painter_.drawText(rect, l.wrap | Qt::AlignLeft | Qt::AlignTop,
                              cells[static_cast<qsizetype>(i)]);
            x += l.widths[i];
        }
        y_ += height;
    }

    // A table that fits on one page moves whole to a new page when needed. A longer one is drawn
    // row by row, and whenever the next row would cross bottom_, a new page starts and the heading
    // row is drawn again above it. A table with no rows draws nothing, not even its headings; only
    // the 3 mm gap is added.
    void Block(const TReportTable& t) {
        const TTableLayout l = TableLayout(t);
        const bool headed = !t.headings.isEmpty();
        const double head = headed ? RowHeight(t.headings, l, l.bold) : 0.0;
        const QColor head_fill(0xe8, 0xec, 0xf2), failed_fill(0xfb, 0xdd, 0xdd);
        // A table that fits on one page is not split.
        if (const double whole = TableHeight(t); whole <= bottom_)
            Need(whole);
        bool first = true;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const double h = RowHeight(t.rows[r], l, l.font);
            if (first || y_ + h > bottom_) {
                // On the first row this keeps the heading row together with at least one data row.
                Need(head + h);
                if (headed)
                    Row(t.headings, l, l.bold, head, head_fill);
                first = false;
            }
            // failed_rows holds zero-based row indices; each row is looked up in it with a linear
            // search.
            const bool failed = std::find(t.failed_rows.begin(), t.failed_rows.end(),
                                          static_cast<int>(r)) != t.failed_rows.end();
            Row(t.rows[r], l, l.font, h, failed ? failed_fill : QColor());
        }
        y_ += Mm(3);
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    double width_;
    double bottom_; // below it the page number
    // Distance from the top of the current page area in page units; it returns to 0 on each new
    // page.
    double y_ = 0;
    int page_ = 1;
    QFont text_font_, heading_font_, title_font_;
};

} // namespace

QByteArray ReportPdf(const TDesignReport& report) {
    QByteArray bytes;
    // The PDF is written into bytes through an in-memory buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("pitchap"));
    // Resolution is set before the painter begins and before the layout reads writer.width() and
    // height(), so Mm values and page sizes agree.
    writer.setResolution(Resolution);
    // Margins are 18 mm left and right, 15 mm at the top and 12 mm at the bottom; the layout's
    // coordinates start inside them.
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
    // Finish must come before painter.end(), which completes the document in the buffer; only then
    // does bytes hold the whole file.
    layout.Finish();
    painter.end();
    return bytes;
}

} // namespace pitchap
