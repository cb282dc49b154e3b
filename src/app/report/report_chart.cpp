// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report/report_chart.h"

#include "app/chart/plane_chart_view.h"
#include "app/chart/reduced_line_series.h"
#include "app/widgets/user_text.h"

#include <QAbstractSeries>
#include <QBrush>
#include <QChart>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pitchap {

namespace {

struct TLegendEntry {
    QString label;
    QBrush brush;
    QPen pen;
};

// The legend's entries as the windows show them: without the further
// pieces of a curve or the second part of an area, which have no name, and
// a long name with its ends kept.
std::vector<TLegendEntry> LegendEntries(const QLegend& legend) {
    std::vector<TLegendEntry> entries;
    for (QLegendMarker* marker : legend.markers()) {
        // The series' own name: the marker's label is escaped for the
        // legend's rich text, and this legend draws plain text.
        const QString name = marker->series()->name();
        if (!name.isEmpty())
            entries.push_back({ElidedText(name, ShownNameLength), marker->brush(), marker->pen()});
    }
    return entries;
}

// The legend under the plot in as many rows as its names need, so that a
// name (a stored design's, say) is never cut short as a one-row legend
// cuts it; each row centred, in the chart's units.
class TReportLegend {
public:
    TReportLegend(std::vector<TLegendEntry> entries, const QFont& font, double width)
        : entries_(std::move(entries)), font_(InChartUnits(font)), metrics_(font_) {
        const double line = metrics_.height();
        marker_ = std::round(line * 0.7);
        double x = 0;
        rows_.emplace_back();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const double w = EntryWidth(i, width);
            if (x > 0 && x + w > width) {
                rows_.emplace_back();
                x = 0;
            }
            rows_.back().push_back(i);
            x += w + Spacing();
        }
        if (entries_.empty())
            rows_.clear();
    }

    double Height() const {
        return rows_.empty() ? 0.0
                             : static_cast<double>(rows_.size()) * metrics_.height() + Spacing();
    }

    void Draw(QPainter& painter, const QRectF& box, const QColor& text_color) const {
        painter.setFont(font_);
        double y = box.top() + Spacing() / 2.0;
        for (const std::vector<std::size_t>& row : rows_) {
            double row_width = -Spacing();
            for (std::size_t i : row)
                row_width += EntryWidth(i, box.width()) + Spacing();
            double x = box.left() + std::max(0.0, (box.width() - row_width) / 2.0);
            for (std::size_t i : row) {
                const TLegendEntry& e = entries_[i];
                const double w = EntryWidth(i, box.width());
                const QRectF square(x, y + (metrics_.height() - marker_) / 2.0, marker_, marker_);
                painter.setPen(e.pen);
                painter.setBrush(e.brush);
                painter.drawRect(square);
                painter.setPen(text_color);
                const QRectF text(square.right() + Gap(), y, w - marker_ - Gap(),
                                  metrics_.height());
                painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                                 metrics_.elidedText(e.label, Qt::ElideRight, text.width()));
                x += w + Spacing();
            }
            y += metrics_.height();
        }
    }

private:
    // The font sized in the chart's units, as the chart's own texts are
    // laid out: a PDF page or an SVG picture then scales it with the chart.
    static QFont InChartUnits(QFont font) {
        if (font.pixelSize() <= 0)
            font.setPixelSize(QFontInfo(font).pixelSize());
        return font;
    }

    double Gap() const { return marker_ / 2.0; }
    double Spacing() const { return marker_ * 1.5; }
    // An entry wider than the chart keeps the chart's width, its name cut.
    double EntryWidth(std::size_t i, double width) const {
        return std::min(width, marker_ + Gap() + metrics_.horizontalAdvance(entries_[i].label));
    }

    std::vector<TLegendEntry> entries_;
    QFont font_;
    QFontMetricsF metrics_;
    double marker_ = 0;
    std::vector<std::vector<std::size_t>> rows_;
};

} // namespace

void DrawReportChart(const TReportChart& chart, QPainter& painter, const QRectF& target) {
    TPlaneChartView view(chart.log_x, chart.x_title, chart.y_title, QString(), QString());
    if (!chart.right_title.isEmpty())
        view.SetRightTitle(chart.right_title);
    view.Show(chart.data);
    for (QAbstractSeries* series : view.chart()->series())
        if (auto* line = qobject_cast<TLineSeries*>(series))
            line->SetVectorTolerance(ReportVectorTolerance);
    QLegend* chart_legend = view.chart()->legend();
    const TReportLegend legend(LegendEntries(*chart_legend), chart_legend->font(),
                               ReportChartSize.width());
    const QColor label_color = chart_legend->labelColor();
    chart_legend->setVisible(false);
    // The plot above the legend, the whole as large as ReportChartSize.
    const QSizeF plot_size(
        ReportChartSize.width(),
        std::max(ReportChartSize.height() / 2.0, ReportChartSize.height() - legend.Height()));
    view.resize(plot_size.toSize());
    view.chart()->resize(plot_size);
    if (QGraphicsLayout* layout = view.chart()->layout())
        layout->activate();
    const QRectF source = view.chart()->sceneBoundingRect();
    const QSizeF whole(ReportChartSize);
    const QSizeF fitted = whole.scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF into(target.x() + (target.width() - fitted.width()) / 2.0, target.y(),
                      fitted.width(), fitted.height());
    const double scale = fitted.width() / whole.width();
    painter.fillRect(into, Qt::white);
    const QRectF plot_into(into.topLeft(), source.size() * scale);
    view.scene()->render(&painter, plot_into, source, Qt::KeepAspectRatio);
    painter.save();
    painter.translate(into.topLeft());
    painter.scale(scale, scale);
    legend.Draw(painter, QRectF(0, source.height(), whole.width(), legend.Height()), label_color);
    painter.restore();
}

} // namespace pitchap
