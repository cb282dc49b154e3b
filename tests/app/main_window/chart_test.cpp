// SPDX-License-Identifier: GPL-3.0-or-later
// Working with the chart: zoom and pan with the mouse, the readout of the
// sample under the pointer, the markers of the response's figures, and the
// context menu's exports (picture, CSV file, clipboard), including failed
// writes.
#include "app/main_window/response_markers.h"
#include "core/model/errors.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"
#include "core/text/number_text.h"
#include "expected_samples_csv.h"
#include "window_test_support.h"

#include <QAction>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <cmath>
#include <fstream>
#include <limits>

Q_DECLARE_METATYPE(pitchap::TFormatSettings)

namespace pitchap::testing {
namespace {

const TFormatSettings Dot{'.', ','};
const TFormatSettings Comma{',', ' '};

struct TRanges {
    double t_min, t_max, h_min, h_max;
};

// The CSV table of preset 0 as it must be, from the reference points file.
QByteArray ExpectedPreset0Csv(const TFormatSettings& format) {
    const char* name =
        format.DecimalSeparator == ',' ? "/preset0_comma_points.txt" : "/preset0_dot_points.txt";
    return QByteArray::fromStdString(
        ExpectedSamplesCsv(std::string(PITCHAP_TEST_DATA_DIR) + name, format));
}

class ChartTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;

    TResponseChartView* View() const { return Part<TResponseChartView>(p_.KB, "Chart1"); }
    QWidget* Viewport() const { return View()->viewport(); }
    QChart* Chart() const { return View()->chart(); }

    TRanges Ranges() const {
        const QValueAxis* t = Part<QValueAxis>(p_.KB, "Chart1BottomAxis");
        const QValueAxis* h = Part<QValueAxis>(p_.KB, "Chart1LeftAxis");
        return {t->min(), t->max(), h->min(), h->max()};
    }

    void BuildPreset(int index, const QString& c3 = {}) {
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(-1);
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(index);
        if (!c3.isEmpty())
            Part<QLineEdit>(p_.KB, "Edit3")->setText(c3);
        QTest::mouseClick(Part<QPushButton>(p_.KB, "Button1"), Qt::LeftButton);
        // The chart lays out its axes for the new ranges.
        PITCHAP_WAIT_FOR_CHART(View());
    }

    // The viewport pixel where the chart draws value (t, h).
    QPointF PixelOf(double t, double h) const {
        const QPointF chart_point =
            Chart()->mapToPosition(QPointF(t, h), Part<TLineSeries>(p_.KB, "Chart1LineSeries1"));
        return View()->viewportTransform().map(Chart()->mapToScene(chart_point));
    }
    // The value (t, h) that the chart shows at a viewport pixel.
    QPointF ValueAt(QPointF pixel) const {
        const QPointF scene = View()->viewportTransform().inverted().map(pixel);
        return Chart()->mapToValue(Chart()->mapFromScene(scene),
                                   Part<TLineSeries>(p_.KB, "Chart1LineSeries1"));
    }
    // How many seconds one pixel of the time axis spans now.
    double SecondsPerPixel() const { return ValueAt({101, 0}).x() - ValueAt({100, 0}).x(); }

    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, at, Viewport()->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(Viewport(), &event);
    }
    void Drag(QPointF from, QPointF to, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, from, button, button, modifiers);
        Send(QEvent::MouseMove, (from + to) / 2.0, Qt::NoButton, button, modifiers);
        Send(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
        Send(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
        PITCHAP_WAIT_FOR_CHART(View());
    }
    void MoveTo(QPointF at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void Wheel(QPointF at, int angle) {
        QWheelEvent event(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &event);
        // The chart zooms once the events that came together are handled.
        PITCHAP_WAIT_FOR_CHART(View());
    }
    void DoubleClick(QPointF at) {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        PITCHAP_WAIT_FOR_CHART(View());
    }
    // The plot area in the viewport's pixels.
    QRectF PlotArea() const {
        return View()->viewportTransform().mapRect(Chart()->mapRectToScene(Chart()->plotArea()));
    }

    // The file dialog answers with path and filter; records that it was asked.
    int asked_ = 0;
    void AnswerFileDialog(const QString& path, const QString& filter) {
        View()->SetFileNameAsker(
            [this, path,
             filter](QWidget*, const QString&, const QString&,
                     const QStringList& filters) -> std::optional<TResponseChartView::TChosenFile> {
                ++asked_;
                if (path.isEmpty())
                    return std::nullopt; // the user cancels
                if (!filters.contains(filter))
                    return TResponseChartView::TChosenFile{path, QStringLiteral("no such filter")};
                return TResponseChartView::TChosenFile{path, filter};
            });
    }

    static QStringList FilesIn(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase() { QVERIFY(StartWithMainWindow(p_)); }
    void init() {
        PITCHAP_SWITCH_LOCALE_TO(Dot);
        asked_ = 0;
    }

    // First, before any Build: the menu offers nothing to export, and the
    // mouse changes nothing on the empty chart.
    void beforeTheFirstBuild() {
        const QList<QAction*> items = View()->ContextMenu()->actions();
        QStringList texts;
        for (QAction* item : items)
            if (!item->isSeparator())
                texts << item->text();
        QCOMPARE(texts,
                 QStringList({"Сохранить график…", "Экспорт точек в CSV…", "Копировать точки",
                              "Сбросить масштаб", "Показать характеристики",
                              "Язык интерфейса / Interface language", "Анализ системы…",
                              "Настройка автопилота…", "Открыть проект…", "Сохранить проект",
                              "Сохранить проект как…", "Недавние проекты", "Отчёт…"}));
        QVERIFY(!View()->SavePictureAction()->isEnabled());
        QVERIFY(!View()->ExportPointsAction()->isEnabled());
        QVERIFY(!View()->CopyPointsAction()->isEnabled());
        QVERIFY(View()->ShowMarkersAction()->isCheckable());
        QVERIFY(!View()->ShowMarkersAction()->isChecked());

        const TRanges before = Ranges();
        const QPointF middle = PlotArea().center();
        Wheel(middle, 240);
        Drag(middle - QPointF(50, 30), middle + QPointF(50, 30), Qt::LeftButton);
        Drag(middle, middle + QPointF(40, 0), Qt::MiddleButton);
        MoveTo(middle);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Viewport(), &leave);
        QCOMPARE(Ranges().t_min, before.t_min);
        QCOMPARE(Ranges().t_max, before.t_max);
        QCOMPARE(Ranges().h_min, before.h_min);
        QCOMPARE(Ranges().h_max, before.h_max);
        QVERIFY(!View()->ReadoutVisible());
    }

    void exportItemsEnabledAfterBuild() {
        BuildPreset(0);
        QVERIFY(View()->SavePictureAction()->isEnabled());
        QVERIFY(View()->ExportPointsAction()->isEnabled());
        QVERIFY(View()->CopyPointsAction()->isEnabled());
        // Nothing is shown until asked for.
        QVERIFY(!View()->ShowMarkersAction()->isChecked());
        QVERIFY(!View()->MarkersShown());
        QVERIFY(!View()->ReadoutVisible());
    }

    // The wheel zooms the time axis around the pointer; a double click, a
    // new Build and "Сбросить масштаб" return to the data-scaled axes.
    void wheelZoomsAroundThePointer() {
        BuildPreset(0);
        const TRanges home = Ranges();
        QCOMPARE(home.t_min, 0.0);
        QCOMPARE(home.t_max, 100.0);
        const QPointF at = PixelOf(10.0, 1.0);
        const double t_at = ValueAt(at).x();

        // One notch shows 80 % of the time range, four notches 0.8⁴ of it.
        Wheel(at, 120);
        TRanges zoomed = Ranges();
        QVERIFY(std::fabs((zoomed.t_max - zoomed.t_min) - 80.0) < 1e-9);
        QVERIFY(zoomed.t_min > home.t_min && zoomed.t_max < home.t_max);
        QCOMPARE(zoomed.h_min, home.h_min);
        QCOMPARE(zoomed.h_max, home.h_max);
        QVERIFY(View()->IsZoomed());
        QVERIFY(View()->ResetZoomAction()->isEnabled());
        Wheel(at, 360);
        zoomed = Ranges();
        QVERIFY(std::fabs((zoomed.t_max - zoomed.t_min) - 100.0 * std::pow(0.8, 4)) < 1e-9);
        // The time under the pointer stays under it (within a pixel of the old view).
        QVERIFY(std::fabs(ValueAt(at).x() - t_at) < 0.25);

        DoubleClick(at);
        QCOMPARE(Ranges().t_min, home.t_min);
        QCOMPARE(Ranges().t_max, home.t_max);
        QCOMPARE(Ranges().h_min, home.h_min);
        QCOMPARE(Ranges().h_max, home.h_max);
        QCOMPARE(Part<QValueAxis>(p_.KB, "Chart1BottomAxis")->tickType(), QValueAxis::TicksFixed);
        QVERIFY(!View()->IsZoomed());

        // Zooming out stops at the data-scaled time range.
        Wheel(at, 240);
        Wheel(at, -2400);
        QCOMPARE(Ranges().t_min, home.t_min);
        QCOMPARE(Ranges().t_max, home.t_max);

        Wheel(at, 480);
        View()->ResetZoomAction()->trigger();
        QCOMPARE(Ranges().t_max, home.t_max);

        Wheel(at, 480);
        BuildPreset(7);
        QCOMPARE(Ranges().t_min, home.t_min);
        QCOMPARE(Ranges().t_max, home.t_max);
        QVERIFY(!View()->IsZoomed());
        QCOMPARE(Part<TLineSeries>(p_.KB, "Chart1LineSeries1")->count(), 10000);
    }

    // A left drag zooms into its rectangle; a middle drag, or a left one
    // with Shift, moves the view with the pointer.
    void dragZoomsAndPans() {
        BuildPreset(0);
        const QPointF from = PixelOf(5.0, 1.1);
        const QPointF to = PixelOf(15.0, 0.9);
        Drag(from, to, Qt::LeftButton);
        TRanges r = Ranges();
        const double pixel_t = 100.0 / PlotArea().width();
        QVERIFY2(std::fabs(r.t_min - 5.0) < 2 * pixel_t && std::fabs(r.t_max - 15.0) < 2 * pixel_t,
                 qPrintable(QStringLiteral("%1 … %2").arg(r.t_min).arg(r.t_max)));
        QVERIFY(r.h_min > 0.85 && r.h_min < 0.95 && r.h_max > 1.05 && r.h_max < 1.15);

        for (const auto& [button, modifiers] :
             {std::pair{Qt::MiddleButton, Qt::KeyboardModifiers(Qt::NoModifier)},
              std::pair{Qt::LeftButton, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            // The value under the pointer goes with it: 40 pixels right, 30 down.
            const QPointF start = PixelOf(10.0, 1.0);
            const QPointF end = start + QPointF(40, 30);
            const QPointF grabbed = ValueAt(start);
            Drag(start, end, button, modifiers);
            const QPointF held = ValueAt(end);
            const QPointF pixel = ValueAt({101, 101}) - ValueAt({100, 100});
            QVERIFY2(std::fabs(held.x() - grabbed.x()) < 1.5 * std::fabs(pixel.x()) &&
                         std::fabs(held.y() - grabbed.y()) < 1.5 * std::fabs(pixel.y()),
                     qPrintable(QStringLiteral("(%1, %2) moved to (%3, %4)")
                                    .arg(grabbed.x())
                                    .arg(grabbed.y())
                                    .arg(held.x())
                                    .arg(held.y())));
            QVERIFY(Ranges().t_min < r.t_min && Ranges().h_min > r.h_min);
            r = Ranges();
        }

        // A click is no drag.
        const TRanges before = Ranges();
        Drag(PixelOf(10.0, 1.0), PixelOf(10.0, 1.0) + QPointF(2, 1), Qt::LeftButton);
        QCOMPARE(Ranges().t_min, before.t_min);
        QCOMPARE(Ranges().h_max, before.h_max);
        View()->ResetZoom();
    }

    // The readout names the sample nearest the pointer, zoomed or not,
    // in the number text of the current settings.
    void readout_data() {
        QTest::addColumn<TFormatSettings>("format");
        QTest::addColumn<double>("zoomTo");   // seconds shown; 0: the whole run
        QTest::addColumn<double>("fraction"); // where the pointer is, across the plot
        QTest::newRow("whole run, point") << Dot << 0.0 << 0.37;
        QTest::newRow("whole run, comma") << Comma << 0.0 << 0.091;
        QTest::newRow("right edge, beyond the last sample") << Dot << 0.0 << 1.0;
        QTest::newRow("zoomed, 1 s wide") << Comma << 1.0 << 0.5;
        QTest::newRow("zoomed, 0.2 s wide") << Dot << 0.2 << 0.63;
    }
    void readout() {
        QFETCH(TFormatSettings, format);
        QFETCH(double, zoomTo);
        QFETCH(double, fraction);
        PITCHAP_SWITCH_LOCALE_TO(format);
        BuildPreset(0);
        if (zoomTo > 0) {
            View()->ZoomTo(9.0, 9.0 + zoomTo, 0.9, 1.1);
            PITCHAP_WAIT_FOR_CHART(View());
        }
        const QRectF area = PlotArea();
        const QPointF at(std::min(area.left() + fraction * area.width() + 0.3, area.right()),
                         area.center().y());
        MoveTo(at);
        QVERIFY(View()->ReadoutVisible());

        // The nearest sample, sought among all of them by where they are drawn.
        int nearest = 1;
        for (int k = 1; k <= TSampleArray::Count; ++k)
            if (std::fabs(PixelOf(SampleTime(k), 0).x() - at.x()) <
                std::fabs(PixelOf(SampleTime(nearest), 0).x() - at.x()))
                nearest = k;
        QCOMPARE(View()->ReadoutSample(), nearest);
        const QString t = QString::fromStdString(FloatToStr(SampleTime(nearest), format));
        const QString h = QString::fromStdString(FloatToStr(p_.KS2->Teta[nearest], format));
        QCOMPARE(View()->ReadoutText(), QStringLiteral("t = %1 c\nh(t) = %2").arg(t, h));

        // Outside the plot, and once the pointer has left, nothing shows.
        MoveTo(QPointF(area.left() - 10, area.center().y()));
        QVERIFY(!View()->ReadoutVisible());
        MoveTo(at);
        QVERIFY(View()->ReadoutVisible());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Viewport(), &leave);
        QVERIFY(!View()->ReadoutVisible());
        View()->ResetZoom();
    }

    // The numbers of the tick labels on the chart now, left axis first.
    QStringList TickLabels() const {
        static const QRegularExpression number(QStringLiteral(R"(^-?\d)"));
        QStringList labels;
        for (QGraphicsItem* item : Chart()->scene()->items(Qt::AscendingOrder))
            if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
                text != nullptr && text->isVisible() &&
                number.match(text->toPlainText()).hasMatch())
                labels << text->toPlainText();
        return labels;
    }

    // The tick labels write numbers with the decimal separator of the
    // window's number format, as the fields, the readout and the markers do.
    // A change of the system locale after a Build relabels the chart at
    // once, without a new Build; the fields keep the texts written before.
    void tickLabelsFollowTheNumberFormat_data() {
        QTest::addColumn<TFormatSettings>("format");
        QTest::addColumn<QList<double>>("zoom"); // t_min, t_max, h_min, h_max; empty: none
        QTest::addColumn<QString>("expected");   // one of the labels
        QTest::newRow("point") << Dot << QList<double>{} << "0.5";
        QTest::newRow("comma") << Comma << QList<double>{} << "0,5";
        QTest::newRow("comma, zoomed") << Comma << QList<double>{9.5, 10.5, 0.95, 1.05} << "9,6";
    }
    void tickLabelsFollowTheNumberFormat() {
        QFETCH(TFormatSettings, format);
        QFETCH(QList<double>, zoom);
        QFETCH(QString, expected);
        const TFormatSettings before = format == Dot ? Comma : Dot;
        PITCHAP_SWITCH_LOCALE_TO(before);
        BuildPreset(0);
        if (!zoom.isEmpty())
            View()->ZoomTo(zoom[0], zoom[1], zoom[2], zoom[3]);
        PITCHAP_WAIT_FOR_CHART(View());
        QVERIFY(!View()->grab().isNull()); // painted under the format before
        PITCHAP_SWITCH_LOCALE_TO(format);
        PITCHAP_WAIT_FOR_CHART(View());
        QVERIFY(!View()->grab().isNull());
        const QStringList labels = TickLabels();
        QVERIFY2(labels.contains(expected), qPrintable(labels.join(QLatin1Char(' '))));
        const QChar other = QLatin1Char(before.DecimalSeparator);
        for (const QString& label : labels)
            QVERIFY2(!label.contains(other), qPrintable(label));
        // The readout, shown after the change, follows it too.
        MoveTo(PlotArea().center());
        QVERIFY(View()->ReadoutVisible());
        QVERIFY2(View()->ReadoutText().contains(QLatin1Char(format.DecimalSeparator)) &&
                     !View()->ReadoutText().contains(other),
                 qPrintable(View()->ReadoutText()));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Viewport(), &leave);
        QCOMPARE(Part<QLineEdit>(p_.KB, "Edit1")->text(),
                 QStringLiteral("0") + other + QStringLiteral("762"));
        View()->ResetZoom();
    }

    // Zoomed, ticks a fraction apart are written with the interval's
    // decimals: the tick at zero reads "0.0", not the 2.77556e-17 that Qt
    // Charts' adding up of intervals makes of it. At home, as before.
    void zoomedTickLabelsAreRoundNumbers() {
        PITCHAP_SWITCH_LOCALE_TO(Dot);
        BuildPreset(0);
        View()->ZoomTo(0.0, 10.0, -0.25, 0.2);
        PITCHAP_WAIT_FOR_CHART(View());
        QVERIFY(!View()->grab().isNull());
        QStringList labels = TickLabels();
        QVERIFY2(labels.contains(QStringLiteral("0.0")) && labels.contains(QStringLiteral("-0.1")),
                 qPrintable(labels.join(QLatin1Char(' '))));
        for (const QString& label : labels)
            QVERIFY2(!label.contains(QLatin1Char('e')), qPrintable(label));
        View()->ResetZoom();
        PITCHAP_WAIT_FOR_CHART(View());
        QVERIFY(!View()->grab().isNull());
        labels = TickLabels();
        QVERIFY2(labels.contains(QStringLiteral("0.5")) && !labels.contains(QStringLiteral("0.0")),
                 qPrintable(labels.join(QLatin1Char(' '))));
    }

    // The markers show the figures of the core's metrics, and for a
    // response that never settles none of them, only a note.
    void markers_data() {
        QTest::addColumn<QString>("c3");
        QTest::addColumn<TFormatSettings>("format");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("preset 0, point")
            << QString() << Dot
            << QStringList{"hmax = 1.05093750182226", "tн = 2.54 c", "tр = 10.47 c"};
        QTest::newRow("preset 0, comma")
            << QString() << Comma
            << QStringList{"hmax = 1,05093750182226", "tн = 2,54 c", "tр = 10,47 c"};
        QTest::newRow("diverging") << "-2.83" << Dot << QStringList{"Процесс не установился"};
        QTest::newRow("NaN everywhere") << "nan" << Dot << QStringList{"Процесс не установился"};
    }
    void markers() {
        QFETCH(QString, c3);
        QFETCH(TFormatSettings, format);
        QFETCH(QStringList, labels);
        PITCHAP_SWITCH_LOCALE_TO(format);
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        BuildPreset(0, c3);
        QVERIFY(boxes.Shown().isEmpty());
        QVERIFY(!View()->MarkersShown());

        View()->ShowMarkersAction()->trigger();
        QVERIFY(View()->MarkersShown());
        const TResponseMarkers* markers = View()->Markers();
        QCOMPARE(markers->Labels(), labels);
        const TMarkerFigures& figures = markers->Figures();
        const TStepMetrics metrics = ComputeStepMetrics(p_.KS2->Teta);
        if (c3.isEmpty()) {
            QVERIFY(figures.settled);
            QCOMPARE(figures.peak_time_s, metrics.peak_time_s);
            QCOMPARE(figures.peak_value, metrics.peak_value);
            QCOMPARE(figures.rise_start_s, metrics.rise_start_s);
            QCOMPARE(figures.rise_end_s, metrics.rise_end_s);
            QCOMPARE(figures.settling_time_s, metrics.settling_time_5_s);
            QCOMPARE(*figures.peak_time_s, SampleTime(936)); // 9.35 s
        } else {
            QVERIFY(!figures.settled);
            QVERIFY(!figures.peak_value && !figures.rise_start_s && !figures.settling_time_s);
        }
        // They stay with zoom and with a new Build, and go when switched off.
        View()->ZoomTo(5, 15, 0.9, 1.1);
        QVERIFY(!View()->grab().isNull());
        BuildPreset(0, c3);
        QVERIFY(View()->MarkersShown());
        View()->ShowMarkersAction()->trigger();
        QVERIFY(!View()->MarkersShown());

        // The readout and the zoom take a response without a finite value.
        if (c3 == QLatin1String("nan")) {
            MoveTo(PlotArea().center());
            QVERIFY(View()->ReadoutText().endsWith(QLatin1String("h(t) = Nan")));
            Wheel(PlotArea().center(), 240);
            QVERIFY(std::isfinite(Ranges().h_min) && Ranges().h_min < Ranges().h_max);
        }
    }

    // Which figures a response gets, on responses made to order.
    void markerFigures_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<double>("peakTime");  // -1: no peak marker
        QTest::addColumn<double>("riseStart"); // -1: no rise interval
        QTest::addColumn<double>("riseEnd");
        QTest::addColumn<double>("settlingTime"); // -1: none
        // 0 until 1 s, 0.5 until 2 s, 1.2 until 3 s, then 1.
        QTest::newRow("overshoots, then settles") << 0 << true << 2.0 << 1.0 << 2.0 << 3.0;
        // 0 until 1 s, then 0.96: settles from below, its largest value lasts to the end.
        QTest::newRow("settles from below") << 1 << true << -1.0 << 1.0 << 1.0 << 1.0;
        // Creeps towards 0.94, never into the band: no figure, though 0.9 is reached.
        QTest::newRow("never enters the band") << 2 << false << -1.0 << -1.0 << -1.0 << -1.0;
        // Settles, then leaves the band at the very end.
        QTest::newRow("leaves the band at the end") << 3 << false << -1.0 << -1.0 << -1.0 << -1.0;
    }
    void markerFigures() {
        QFETCH(int, shape);
        QFETCH(bool, settled);
        QFETCH(double, peakTime);
        QFETCH(double, riseStart);
        QFETCH(double, riseEnd);
        QFETCH(double, settlingTime);
        TSampleArray Teta;
        for (int k = 1; k <= TSampleArray::Count; ++k) {
            switch (shape) {
            case 0:
                Teta[k] = k <= 100 ? 0.0 : k <= 200 ? 0.5 : k <= 300 ? 1.2 : 1.0;
                break;
            case 1:
                Teta[k] = k <= 100 ? 0.0 : 0.96;
                break;
            case 2:
                Teta[k] = 0.94 * (1.0 - std::exp(-0.01 * k));
                break;
            case 3:
                Teta[k] = k < TSampleArray::Count ? 1.0 : 1.2;
                break;
            }
        }
        const TMarkerFigures figures = MarkerFiguresFor(Teta);
        auto optional = [](double value) { return value < 0 ? std::optional<double>() : value; };
        QCOMPARE(figures.settled, settled);
        QCOMPARE(figures.peak_time_s, optional(peakTime));
        QCOMPARE(figures.peak_value.has_value(), peakTime >= 0);
        QCOMPARE(figures.rise_start_s, optional(riseStart));
        QCOMPARE(figures.rise_end_s, optional(riseEnd));
        QCOMPARE(figures.settling_time_s, optional(settlingTime));
    }

    // Each export writes what the user chose, exactly there, and nothing else.
    void exports_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<TFormatSettings>("format");
        QTest::addColumn<QString>("kind"); // what the file must hold
        QTest::newRow("CSV, point") << "h.csv"
                                    << "CSV (*.csv)" << Dot << "csv";
        QTest::newRow("CSV, comma") << "h.csv"
                                    << "CSV (*.csv)" << Comma << "csv";
        QTest::newRow("PNG") << "chart.png"
                             << "PNG (*.png)" << Dot << "png";
        QTest::newRow("SVG") << "chart.svg"
                             << "SVG (*.svg)" << Dot << "svg";
        QTest::newRow("PDF") << "chart.pdf"
                             << "PDF (*.pdf)" << Dot << "pdf";
        QTest::newRow("no suffix: the filter's format") << "chart"
                                                        << "SVG (*.svg)" << Dot << "svg";
        QTest::newRow("the name's suffix over the filter") << "chart.png"
                                                           << "PDF (*.pdf)" << Dot << "png";
    }
    void exports() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(TFormatSettings, format);
        QFETCH(QString, kind);
        PITCHAP_SWITCH_LOCALE_TO(format);
        BuildPreset(0);
        View()->SetMarkersShown(true);
        TTemporaryFolder folder;
        const QString path = folder.File(name);
        // An older, longer file of that name is replaced whole.
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(400000, 'x'));
        }
        AnswerFileDialog(path, filter);
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        QAction* item = kind == QLatin1String("csv") ? View()->ExportPointsAction()
                                                     : View()->SavePictureAction();
        item->trigger();
        View()->SetMarkersShown(false);
        QCOMPARE(asked_, 1);
        QVERIFY(boxes.Shown().isEmpty());
        QCOMPARE(FilesIn(QString::fromStdString(folder.Folder())), QStringList{name});
        const QByteArray bytes = FileBytes(path).value_or(QByteArray());

        if (kind == QLatin1String("csv")) {
            const QByteArray expected = ExpectedPreset0Csv(format);
            QCOMPARE(bytes.size(), expected.size());
            QVERIFY(bytes == expected);
            QVERIFY(bytes.endsWith("\r\n"));
        } else if (kind == QLatin1String("png")) {
            QImage image;
            QVERIFY(image.loadFromData(bytes, "PNG"));
            QCOMPARE(image.size(), QSize(475, 256) * 2);
            // Drawn, not blank: the red response is in it.
            bool red = false;
            for (int y = 0; y < image.height() && !red; ++y)
                for (int x = 0; x < image.width() && !red; ++x)
                    red = image.pixelColor(x, y) == QColor(Qt::red);
            QVERIFY(red);
        } else if (kind == QLatin1String("svg")) {
            QXmlStreamReader xml(bytes);
            QStringList texts;
            bool root_is_svg = false;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement &&
                    xml.name() == QLatin1String("svg"))
                    root_is_svg = true;
                if (xml.isCharacters())
                    texts << xml.text().toString();
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            QVERIFY(root_is_svg);
            QVERIFY(texts.join(QString()).contains(QStringLiteral("Переходной процесс")));
        } else {
            QVERIFY(bytes.startsWith("%PDF-"));
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        }
    }

    // "Копировать точки" puts the text of the CSV file on the clipboard.
    void copyPoints() {
        PITCHAP_SWITCH_LOCALE_TO(Comma);
        BuildPreset(0);
        View()->CopyPointsAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), ExpectedPreset0Csv(Comma));
    }

    // A write that fails shows the error report and leaves no file; one the
    // user cancels writes nothing and reports nothing.
    void failedExport_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("message");
        QTest::newRow("CSV into a missing folder") << "missing/h.csv"
                                                   << "CSV (*.csv)"
                                                   << "Invalid filename";
        QTest::newRow("PNG into a missing folder") << "missing/chart.png"
                                                   << "PNG (*.png)"
                                                   << "Invalid filename";
        QTest::newRow("CSV over a folder") << "folder.csv"
                                           << "CSV (*.csv)"
                                           << "Access denied";
        QTest::newRow("cancelled") << ""
                                   << "CSV (*.csv)"
                                   << "";
    }
    void failedExport() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, message);
        BuildPreset(0);
        TTemporaryFolder folder;
        QVERIFY(QDir(QString::fromStdString(folder.Folder())).mkdir("folder.csv"));
        AnswerFileDialog(name.isEmpty() ? QString() : folder.File(name), filter);
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        QAction* item = filter.startsWith(QLatin1String("CSV")) ? View()->ExportPointsAction()
                                                                : View()->SavePictureAction();
        item->trigger();
        QCOMPARE(asked_, 1);
        if (message.isEmpty())
            QVERIFY(boxes.Shown().isEmpty());
        else
            PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, message);
        QCOMPARE(FilesIn(QString::fromStdString(folder.Folder())), QStringList{"folder.csv"});
        QVERIFY(FilesIn(folder.File("folder.csv")).isEmpty());
        QVERIFY(!TApplication::Instance()->Terminated());
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::ChartTest)
#include "chart_test.moc"
