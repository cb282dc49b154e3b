// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report/report_chart.h"

#include "app/chart/plane_chart_view.h"
#include "app/chart/reduced_line_series.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>

namespace pitchap {

void DrawReportChart(const TReportChart& chart, QPainter& painter, const QRectF& target) {
    TPlaneChartView view(chart.log_x, chart.x_title, chart.y_title, QString(), QString());
    if (!chart.right_title.isEmpty())
        view.SetRightTitle(chart.right_title);
    view.Show(chart.data);
    for (QAbstractSeries* series : view.chart()->series())
        if (auto* line = qobject_cast<TLineSeries*>(series))
            line->SetVectorTolerance(ReportVectorTolerance);
    // The legend as the windows show it: without the further pieces of a
    // curve or the second part of an area, which have no name.
    for (QLegendMarker* marker : view.chart()->legend()->markers())
        if (marker->label().isEmpty())
            marker->setVisible(false);
    view.resize(ReportChartSize);
    view.chart()->resize(QSizeF(ReportChartSize));
    if (QGraphicsLayout* layout = view.chart()->layout())
        layout->activate();
    const QRectF source = view.chart()->sceneBoundingRect();
    const QSizeF fitted = source.size().scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF into(target.x() + (target.width() - fitted.width()) / 2.0, target.y(),
                      fitted.width(), fitted.height());
    painter.fillRect(into, Qt::white);
    view.scene()->render(&painter, into, source, Qt::KeepAspectRatio);
}

} // namespace pitchap
