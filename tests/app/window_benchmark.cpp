// How long the user waits: from a click on "Построить" until the chart has
// been repainted with the new response, beside repainting the same chart with
// nothing new; and from opening the analysis window after a Build until its
// first paint. Prints the median, fastest and slowest of several runs;
// measures only, asserts nothing about speed.
#include "analysis_launcher.h"
#include "analysis_window.h"
#include "copyable_table.h"
#include "window_test_support.h"

#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <vector>

namespace pitchap::testing {
namespace {

constexpr int Runs = 15;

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

    // Milliseconds from start() until the chart has been painted and the
    // events it caused are handled.
    double TimeUntilRepainted(const std::function<void()>& start) {
        QCoreApplication::processEvents();
        watcher_.painted = false;
        QElapsedTimer timer;
        timer.start();
        start();
        while (!watcher_.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    static void Report(const char* what, std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        qInfo("%s: median %.1f ms (fastest %.1f, slowest %.1f, %d runs)", what, ms[ms.size() / 2],
              ms.front(), ms.back(), static_cast<int>(ms.size()));
    }

private slots:
    void initTestCase() {
        p_ = StartProgram(*TApplication::Instance());
        p_.KB->show();
        QVERIFY(QTest::qWaitForWindowExposed(p_.KB));
        p_.KB->Chart1->viewport()->installEventFilter(&watcher_);
    }

    void buildUntilRepainted() {
        std::vector<double> ms;
        for (int run = 0; run < Runs; ++run) {
            p_.KB->ComboBox1->setCurrentIndex(run % 8);
            ms.push_back(TimeUntilRepainted([this] { p_.KB->Button1->click(); }));
        }
        Report("Build click to repainted chart", ms);
        QCOMPARE(p_.KB->Chart1LineSeries1->count(), 10000);
    }

    void repaintOnly() {
        std::vector<double> ms;
        for (int run = 0; run < Runs; ++run)
            ms.push_back(TimeUntilRepainted([this] { p_.KB->Chart1->viewport()->update(); }));
        Report("Repaint of the same chart", ms);
    }

    void buildWithoutRepaint() {
        std::vector<double> ms;
        for (int run = 0; run < Runs; ++run) {
            p_.KB->ComboBox1->setCurrentIndex(run % 8);
            QElapsedTimer timer;
            timer.start();
            p_.KB->Button1->click();
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            QCoreApplication::processEvents();
        }
        Report("Build alone (design, simulation, series, fields)", ms);
    }

    // Working with the chart of a 10000-sample response: each step from the
    // mouse event until the chart has been repainted.
    void wheelZoomUntilRepainted() {
        p_.KB->ComboBox1->setCurrentIndex(0);
        p_.KB->Button1->click();
        QWidget* viewport = p_.KB->Chart1->viewport();
        const QPointF at = viewport->rect().center();
        std::vector<double> ms;
        for (int run = 0; run < 2 * Runs; ++run) {
            // In and out in turn, so that the range stays about the same.
            const int angle = run % 2 == 0 ? 120 : -120;
            ms.push_back(TimeUntilRepainted([&] {
                QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(viewport, &event);
            }));
        }
        Report("Wheel zoom, one notch, to repainted chart", ms);
    }

    void readoutUntilRepainted() {
        p_.KB->Chart1->ResetZoom();
        QWidget* viewport = p_.KB->Chart1->viewport();
        const QRect area = viewport->rect();
        std::vector<double> ms;
        for (int run = 0; run < 2 * Runs; ++run) {
            const QPointF at(area.left() + area.width() * (0.3 + 0.01 * run), area.center().y());
            ms.push_back(TimeUntilRepainted([&] {
                QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                                  Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(viewport, &event);
            }));
        }
        QVERIFY(p_.KB->Chart1->ReadoutVisible());
        Report("Readout follows the pointer, to repainted chart", ms);
    }

    void panUntilRepainted() {
        p_.KB->Chart1->ZoomTo(5, 25, 0.5, 1.2);
        QWidget* viewport = p_.KB->Chart1->viewport();
        const QPointF start = viewport->rect().center();
        auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                        Qt::MouseButtons held) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::MiddleButton, Qt::MiddleButton);
        std::vector<double> ms;
        for (int run = 0; run < 2 * Runs; ++run) {
            const QPointF at = start + QPointF(run % 2 == 0 ? 3 : -3, run % 2 == 0 ? 2 : -2);
            ms.push_back(TimeUntilRepainted(
                [&] { send(QEvent::MouseMove, at, Qt::NoButton, Qt::MiddleButton); }));
        }
        send(QEvent::MouseButtonRelease, start, Qt::MiddleButton, Qt::NoButton);
        Report("Pan step with the middle button, to repainted chart", ms);
    }

    // The analysis window opened after a Build: the first time it is
    // created, then it analyses the new design before it shows. Timed from
    // the menu item to the first paint of its figures.
    void analysisWindowUntilPainted() {
        auto* launcher = p_.KB->findChild<TAnalysisLauncher*>();
        TPaintWatcher analysis_watcher;
        std::vector<double> first, later;
        for (int run = 0; run < Runs; ++run) {
            p_.KB->ComboBox1->setCurrentIndex(run % 8);
            p_.KB->Button1->click();
            QCoreApplication::processEvents();
            const bool creates = launcher->Window() == nullptr;
            QElapsedTimer timer;
            timer.start();
            launcher->OpenAction()->trigger();
            QWidget* figures = launcher->Window()->FiguresTable()->viewport();
            if (creates)
                figures->installEventFilter(&analysis_watcher);
            while (!analysis_watcher.painted)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            (creates ? first : later).push_back(ms);
            QCoreApplication::processEvents();
            launcher->Window()->close();
            QCoreApplication::processEvents();
            analysis_watcher.painted = false;
        }
        Report("Analysis window, first opening after a Build, to first paint", first);
        Report("Analysis window, opened again after a new Build, to first paint", later);
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::WindowBenchmark)
#include "window_benchmark.moc"
