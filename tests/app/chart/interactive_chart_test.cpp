// SPDX-License-Identifier: GPL-3.0-or-later
// An interactive chart of other data than the response: two line series
// over a logarithmic x axis, as a frequency response is drawn. The wheel
// zooms in decades around the pointer, the readout shows the lookup's
// point with a ring per series, the export writes the CSV text given, and
// each series draws a few points per pixel column.
#include "app/chart/interactive_chart_view.h"
#include "app/chart/reduced_line_series.h"
#include "window_test_support.h"

#include <QChart>
#include <QLogValueAxis>
#include <QValueAxis>
#include <QWheelEvent>

#include <cmath>

namespace pitchap::testing {
namespace {

class InteractiveChartTest : public QObject {
    Q_OBJECT

private slots:
    void logarithmicAxisWithTwoSeries() {
        TInteractiveChartView view;
        view.resize(500, 300);
        QChart* chart = view.chart();
        auto* frequency = new QLogValueAxis(chart);
        auto* value = new QValueAxis(chart);
        chart->addAxis(frequency, Qt::AlignBottom);
        chart->addAxis(value, Qt::AlignLeft);
        // 2000 points from 0.01 to 100 rad/s, evenly in log ω.
        QList<QPointF> gain;
        QList<QPointF> phase;
        for (int i = 0; i < 2000; ++i) {
            const double w = std::pow(10.0, -2.0 + 4.0 * i / 1999.0);
            gain.append({w, -20.0 * std::log10(std::hypot(1.0, w))});
            phase.append({w, -std::atan(w) * 57.3});
        }
        TLineSeries* series[2] = {new TLineSeries(chart), new TLineSeries(chart)};
        for (TLineSeries* line : series) {
            chart->addSeries(line);
            line->attachAxis(frequency);
            line->attachAxis(value);
        }
        view.SetPlot(series[0], frequency, value);
        view.SetReadoutLookup([&](QPointF at) -> std::optional<TReadoutSpot> {
            const int i = static_cast<int>(
                std::clamp(std::round((std::log10(at.x()) + 2.0) / 4.0 * 1999.0), 0.0, 1999.0));
            return TReadoutSpot{i + 1,
                                gain[i].x(),
                                {gain[i].y(), phase[i].y()},
                                QStringLiteral("ω = %1").arg(gain[i].x())};
        });
        view.SetPointsCsv([] { return std::string("w,gain,phase\r\n"); });
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, WaitMs));
        series[0]->replace(gain);
        series[1]->replace(phase);
        view.ShowData({0.01, 100.0, 5}, {-100.0, 0.0, 6});
        PITCHAP_WAIT_FOR_CHART(&view);

        QCOMPARE(series[0]->count(), 2000);
        const double columns = chart->plotArea().width() * view.devicePixelRatioF();
        QVERIFY(series[0]->DrawnPoints().size() <= 4 * columns + 2);
        QVERIFY(series[0]->DrawnPoints().size() < 2000);

        // One notch in at the plot's middle (ω = 1): 80 % of the decades,
        // around it.
        QWidget* viewport = view.viewport();
        const QPointF middle =
            view.viewportTransform().map(chart->mapToScene(chart->plotArea().center()));
        QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        PITCHAP_WAIT_FOR_CHART(&view);
        QVERIFY(view.IsZoomed());
        const double decades = std::log10(frequency->max()) - std::log10(frequency->min());
        QVERIFY2(std::fabs(decades - 3.2) < 1e-9, qPrintable(QString::number(decades)));
        QVERIFY(std::fabs(std::log10(frequency->min()) + 1.6) < 0.02);
        QCOMPARE(value->min(), -100.0);
        QVERIFY(series[1]->DrawnPoints().first().x() < frequency->min());

        // The readout of the point under the pointer, a ring for each series.
        QMouseEvent move(QEvent::MouseMove, middle, viewport->mapToGlobal(middle), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QVERIFY(view.ReadoutVisible());
        QVERIFY2(std::abs(view.ReadoutIndex() - 1000) <= 12, // within 3 pixels
                 qPrintable(QString::number(view.ReadoutIndex())));

        // Back home; the export writes the given text.
        view.ResetZoom();
        QCOMPARE(frequency->min(), 0.01);
        QCOMPARE(frequency->max(), 100.0);
        QTemporaryDir folder;
        view.ExportPoints(folder.filePath(QStringLiteral("bode.csv")));
        QCOMPARE(FileBytes(folder.filePath(QStringLiteral("bode.csv"))).value_or(QByteArray()),
                 QByteArray("w,gain,phase\r\n"));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::InteractiveChartTest)
#include "interactive_chart_test.moc"
