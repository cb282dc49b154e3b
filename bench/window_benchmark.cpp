// SPDX-License-Identifier: GPL-3.0-or-later
// How long the user waits for the chart: each step (a click on "Построить",
// a notch of the wheel, a step of a pan, …) from the event until the chart
// has been repainted, beside a bare repaint of the same chart with nothing
// new, measured in turn in the same run. Prints one line per figure, the
// ratio last:
//   <figure> [<platform>, scale <s>]: median <a> ms vs <b> ms (<n> runs), ratio <a/b>
// and the peak memory of the process after one Build and after 100 more;
// and the analysis window opened after a Build until its first paint,
// beside a bare repaint of that window.
// Measures only, asserts nothing about speed. tools/window_benchmark.sh runs
// it offscreen and on a virtual X display at several screen scales.
#include "app/analysis/analysis_launcher.h"
#include "app/analysis/analysis_window.h"
#include "app/widgets/copyable_table.h"
#include "window_benchmark_measures.h"
#include "window_test_support.h"

#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <vector>

namespace pitchap::testing {
namespace {

constexpr int Runs = 21;

// Notes every paint of the widget it watches.
class TPaintWatcher : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

class WindowBenchmark : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;
    TPaintWatcher watcher_;

    QWidget* Viewport() const { return p_.KB->Chart1->viewport(); }

    // Milliseconds from start() until the widget that watcher watches (the
    // chart by default) has been painted and the events it caused are handled.
    static double TimeUntilPainted(TPaintWatcher& watcher, const std::function<void()>& start) {
        QCoreApplication::processEvents();
        watcher.painted = false;
        QElapsedTimer timer;
        timer.start();
        start();
        while (!watcher.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    double TimeUntilRepainted(const std::function<void()>& start) {
        return TimeUntilPainted(watcher_, start);
    }

    double BareRepaint() {
        return TimeUntilRepainted([this] { Viewport()->update(); });
    }

    static void Report(const QString& what, double ms, double baseline_ms, int runs) {
        const QString where = QStringLiteral(" [%1, scale %2]")
                                  .arg(QGuiApplication::platformName())
                                  .arg(qApp->devicePixelRatio());
        qInfo("%s: median %.2f ms vs %.2f ms bare repaint (%d runs), ratio %.2f",
              qPrintable(what + where), ms, baseline_ms, runs, ms / baseline_ms);
    }

    // Times step(run), after an untimed prepare(run), until the chart is
    // repainted, and a bare repaint after each; reports both medians.
    void Compare(const QString& what, int runs, const std::function<void(int run)>& prepare,
                 const std::function<void(int run)>& step) {
        std::vector<double> step_ms;
        std::vector<double> repaint_ms;
        for (int run = 0; run < runs; ++run) {
            prepare(run);
            step_ms.push_back(TimeUntilRepainted([&] { step(run); }));
            repaint_ms.push_back(BareRepaint());
        }
        Report(what, Median(step_ms), Median(repaint_ms), runs);
    }

    void PickRegime(int index) {
        p_.KB->ComboBox1->setCurrentIndex(-1);
        p_.KB->ComboBox1->setCurrentIndex(index);
    }
    void BuildRegime(int index) {
        PickRegime(index);
        TimeUntilRepainted([this] { p_.KB->Button1->click(); });
    }

private slots:
    void initTestCase() {
        QVERIFY(StartWithMainWindow(p_, TShown::Exposed));
        Viewport()->installEventFilter(&watcher_);
    }

    // First, while the process is young: what 100 Builds add to its peak.
    void peakMemory() {
        BuildRegime(0);
        const double after_one = PeakMemoryMb();
        for (int run = 0; run < 100; ++run)
            BuildRegime(run % 8);
        const double after_hundred = PeakMemoryMb();
        qInfo("Peak memory after 100 Builds vs after one Build: %.1f MB vs %.1f MB, ratio %.3f",
              after_hundred, after_one, after_hundred / after_one);
    }

    // A coefficient changed a little and built again, the axes' ranges
    // staying as they are: C5 of regime 0 in turn 0.309 and 0.31.
    void buildUntilRepainted() {
        BuildRegime(0);
        const double h_max = p_.KB->Chart1LeftAxis->max();
        Compare(
            QStringLiteral("Build click to repainted chart"), Runs,
            [this](int run) {
                p_.KB->Edit5->setText(run % 2 == 0 ? QStringLiteral("0.31")
                                                   : QStringLiteral("0.309"));
            },
            [this](int) { p_.KB->Button1->click(); });
        QCOMPARE(p_.KB->Chart1LineSeries1->count(), 10000);
        QCOMPARE(p_.KB->Chart1LeftAxis->max(), h_max);
    }

    // Another flight regime each time: most change the value axis' range.
    void buildAnotherRegimeUntilRepainted() {
        Compare(
            QStringLiteral("Build click, another flight regime each time, to repainted chart"),
            Runs, [this](int run) { PickRegime(run % 8); },
            [this](int) { p_.KB->Button1->click(); });
    }

    // The diverging design (preset 0 with C3 = -2.83) after preset 0: the
    // value range grows by 141 orders of magnitude.
    void buildWithNewValueRange() {
        Compare(
            QStringLiteral("Build with a new value range to repainted chart"), Runs,
            [this](int) {
                BuildRegime(0);
                p_.KB->Edit3->setText(QStringLiteral("-2.83"));
            },
            [this](int) { p_.KB->Button1->click(); });
    }

    void buildWithoutRepaint() {
        std::vector<double> build_ms;
        std::vector<double> repaint_ms;
        for (int run = 0; run < Runs; ++run) {
            PickRegime(run % 8);
            QElapsedTimer timer;
            timer.start();
            p_.KB->Button1->click();
            build_ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            QCoreApplication::processEvents();
            repaint_ms.push_back(BareRepaint());
        }
        Report(QStringLiteral("Build alone (design, simulation, series, fields)"), Median(build_ms),
               Median(repaint_ms), Runs);
    }

    // Working with the chart of a 10000-sample response.
    void SendWheel(int angle) {
        const QPointF at = Viewport()->rect().center();
        QWheelEvent event(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &event);
    }

    // Notches within a zoomed chart, in and out in turn, so that the range
    // stays about the same: one notch in first.
    void wheelZoomUntilRepainted() {
        BuildRegime(0);
        TimeUntilRepainted([this] { SendWheel(120); });
        Compare(
            QStringLiteral("Wheel zoom, one notch, to repainted chart"), 2 * Runs, [](int) {},
            [&](int run) { SendWheel(run % 2 == 0 ? 120 : -120); });
    }

    // The first notch, from the ranges that scale to the data: the axes
    // change from ticks at fixed places to ticks on round numbers.
    void firstWheelZoomUntilRepainted() {
        BuildRegime(0);
        Compare(
            QStringLiteral("Wheel zoom, first notch from the whole response, to repainted chart"),
            Runs,
            [this](int) {
                p_.KB->Chart1->ResetZoom();
                QCoreApplication::processEvents();
            },
            [&](int) { SendWheel(120); });
        p_.KB->Chart1->ResetZoom();
    }

    void readoutUntilRepainted() {
        p_.KB->Chart1->ResetZoom();
        const QRect area = Viewport()->rect();
        Compare(
            QStringLiteral("Readout follows the pointer, to repainted chart"), 2 * Runs, [](int) {},
            [&](int run) {
                const QPointF at(area.left() + area.width() * (0.3 + 0.01 * run),
                                 area.center().y());
                QMouseEvent event(QEvent::MouseMove, at, Viewport()->mapToGlobal(at), Qt::NoButton,
                                  Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(Viewport(), &event);
            });
        QVERIFY(p_.KB->Chart1->ReadoutVisible());
    }

    void panUntilRepainted() {
        p_.KB->Chart1->ZoomTo(5, 25, 0.5, 1.2);
        const QPointF start = Viewport()->rect().center();
        auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButton button,
                           Qt::MouseButtons held) {
            QMouseEvent event(type, at, Viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(Viewport(), &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::MiddleButton, Qt::MiddleButton);
        Compare(
            QStringLiteral("Pan step with the middle button, to repainted chart"), 2 * Runs,
            [](int) {},
            [&](int run) {
                const QPointF at = start + QPointF(run % 2 == 0 ? 3 : -3, run % 2 == 0 ? 2 : -2);
                send(QEvent::MouseMove, at, Qt::NoButton, Qt::MiddleButton);
            });
        send(QEvent::MouseButtonRelease, start, Qt::MiddleButton, Qt::NoButton);
    }

    // The analysis window opened after a Build: the first time it is
    // created, later it analyses the new design before it shows again. Timed
    // from the menu item until its figures have been painted.
    void analysisWindowUntilPainted() {
        auto* launcher = Part<TAnalysisLauncher>(p_.KB, "analysis_launcher");
        TPaintWatcher painted;
        auto until_painted = [&painted](const std::function<void()>& start) {
            return TimeUntilPainted(painted, start);
        };
        double first_ms = 0;
        std::vector<double> open_ms, repaint_ms;
        for (int run = 0; run <= Runs; ++run) {
            BuildRegime(run % 8);
            const double ms = until_painted([&] {
                launcher->OpenAction()->trigger();
                if (run == 0)
                    launcher->Window()
                        ->findChild<TCopyableTable*>(QStringLiteral("figures_table"))
                        ->viewport()
                        ->installEventFilter(&painted);
            });
            if (run == 0)
                first_ms = ms;
            else
                open_ms.push_back(ms);
            QWidget* figures = launcher->Window()
                                   ->findChild<TCopyableTable*>(QStringLiteral("figures_table"))
                                   ->viewport();
            repaint_ms.push_back(until_painted([figures] { figures->update(); }));
            launcher->Window()->close();
        }
        Report(QStringLiteral("Analysis window, first opened after a Build, to first paint"),
               first_ms, Median(repaint_ms), 1);
        Report(QStringLiteral("Analysis window, opened again after a new Build, to first paint"),
               Median(open_ms), Median(repaint_ms), Runs);
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::WindowBenchmark)
#include "window_benchmark.moc"
