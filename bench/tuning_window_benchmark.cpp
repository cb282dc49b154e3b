// SPDX-License-Identifier: GPL-3.0-or-later
// How the tuning window keeps up with a slider: a slider step until every
// chart of the window is repainted, beside a bare repaint of the same
// charts; a slider dragged across its whole range (the positions that
// arrive between two turns of the event loop, then one turn), with the
// longest turn beside a frame at 60 Hz and whether any work was left queued
// after a turn; and the peak memory after 1000 updates beside that after 10.
// Beside them, the step without painting and the core's update alone.
// Prints one line per figure, the ratio last:
//   <figure> [<platform>, scale <s>]: median <a> ms vs <b> ms (<n> runs), ratio <a/b>
// Asserts nothing about speed; the drag fails when a turn of the event loop
// leaves work queued. Run it offscreen at the screen scales 1 and 2
// (QT_SCALE_FACTOR): tools/window_benchmark.sh does.
#include "app/chart/plane_chart_view.h"
#include "app/tuning/tuning_chart_tabs.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "tuning/tuning_window_parts.h"
#include "window_benchmark_measures.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <functional>
#include <vector>

namespace pitchap::testing {
namespace {

constexpr int Runs = 21;
constexpr double FrameMs = 1000.0 / 60.0;

double Ms(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

class TuningWindowBenchmark : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;
    TTuningWindow* w_ = nullptr;

    static QString Where() {
        return QStringLiteral(" [%1, scale %2]")
            .arg(QGuiApplication::platformName())
            .arg(qApp->devicePixelRatio());
    }

    // Every chart brought up to date (the tabs behind are redrawn when they
    // come to the front) and painted into a picture at the screen's pixel
    // ratio, as the screen would show it, whichever tab is in front.
    void PaintCharts() {
        ChartTabs(*w_)->ShowEveryTab();
        for (TPlaneChartView* chart : ChartTabs(*w_)->Charts()) {
            const QPixmap picture = chart->grab();
            Q_UNUSED(picture);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(StartWithMainWindow(p_, TShown::Exposed));
        p_.KB->ComboBox1->setCurrentIndex(0);
        p_.KB->Button1->click();
        auto* launcher = p_.KB->findChild<TTuningLauncher*>();
        launcher->OpenAction()->trigger();
        w_ = launcher->Window();
        QVERIFY(QTest::qWaitForWindowExposed(w_));
        QTRY_VERIFY(w_->Update() != nullptr);
    }

    // One slider step (the update, every chart given its data) until every
    // chart is painted, beside painting them with nothing new.
    void sliderStepToRepaintedCharts() {
        QSlider* slider = RatioRows(*w_)->Slider(TGearRatio::Mu);
        std::vector<double> step_ms, bare_ms;
        for (int run = 0; run < Runs; ++run) {
            const int position = run % 2 == 0 ? 520 : 480;
            step_ms.push_back(Ms([&] {
                slider->setValue(position);
                w_->Flush();
                PaintCharts();
            }));
            bare_ms.push_back(Ms([&] { PaintCharts(); }));
        }
        std::vector<double> core_ms, flush_ms;
        for (int run = 0; run < Runs; ++run) {
            TTuningRequest request;
            request.design.loop = w_->Update()->design.loop;
            core_ms.push_back(Ms([&] { const TTuningUpdate u = UpdateTuning(request); }));
            slider->setValue(run % 2 == 0 ? 520 : 480);
            flush_ms.push_back(Ms([&] { w_->Flush(); }));
        }
        qInfo("Slider step without painting%s: median %.2f ms, of which the core's update %.2f ms",
              qPrintable(Where()), Median(flush_ms), Median(core_ms));
        const double step = Median(step_ms), bare = Median(bare_ms);
        qInfo("Slider step to every chart repainted%s: median %.2f ms vs %.2f ms bare repaint (%d "
              "runs), ratio %.2f",
              qPrintable(Where()), step, bare, Runs, step / bare);
        slider->setValue(TRatioRows::SliderSteps / 2);
        w_->Flush();
    }

    // A drag across the whole range: the moves that arrive between two
    // turns of the event loop (four at a time), then one turn, which draws
    // the latest position; after each turn nothing is left to do.
    void sliderDragNeverQueues() {
        QSlider* slider = RatioRows(*w_)->Slider(TGearRatio::Iv);
        std::vector<double> turn_ms;
        int left_over = 0;
        for (int position = 0; position <= TRatioRows::SliderSteps; position += 20) {
            for (int k = 3; k >= 0; --k)
                slider->setValue(std::max(0, position - 5 * k));
            turn_ms.push_back(Ms([&] {
                QCoreApplication::processEvents();
                ChartTabs(*w_)->Response()->viewport()->repaint();
            }));
            // The turn drew the latest position: nothing is left to recompute.
            const TTuningUpdate* shown = w_->Update();
            w_->Flush();
            if (w_->Update() != shown)
                ++left_over;
        }
        // A bare repaint of the whole window, nothing new, for comparison.
        std::vector<double> window_ms;
        for (int run = 0; run < Runs; ++run)
            window_ms.push_back(Ms([&] { w_->repaint(); }));
        qInfo("Slider drag turn vs a bare repaint of the whole window%s: median %.2f ms vs %.2f ms "
              "(%zu turns), ratio %.2f",
              qPrintable(Where()), Median(turn_ms), Median(window_ms), turn_ms.size(),
              Median(turn_ms) / Median(window_ms));
        const double longest = *std::max_element(turn_ms.begin(), turn_ms.end());
        qInfo("Slider drag, one turn per frame%s: median %.2f ms, longest %.2f ms vs %.2f ms frame "
              "(%zu turns, %d left work queued), ratio %.2f",
              qPrintable(Where()), Median(turn_ms), longest, FrameMs, turn_ms.size(), left_over,
              longest / FrameMs);
        // The release position is the one shown.
        const double released = w_->Update()->design.loop.iv;
        qInfo("Slider drag release drawn%s: iv shown %.6g for the last position %d",
              qPrintable(Where()), released, slider->value());
        // What the name says: a turn of the event loop leaves no work behind.
        QCOMPARE(left_over, 0);
    }

    // The window open through many updates: the peak memory after 1000
    // beside that after 10.
    void peakMemoryThroughUpdates() {
        QSlider* slider = RatioRows(*w_)->Slider(TGearRatio::Nu);
        auto update = [&](int run) {
            slider->setValue(run % 2 == 0 ? 300 : 700);
            w_->Flush();
            PaintCharts();
        };
        for (int run = 0; run < 10; ++run)
            update(run);
        const double after_ten = PeakMemoryMb();
        for (int run = 10; run < 1000; ++run)
            update(run);
        const double after_thousand = PeakMemoryMb();
        qInfo("Peak memory after 1000 updates vs after 10%s: %.1f MB vs %.1f MB, ratio %.3f",
              qPrintable(Where()), after_thousand, after_ten, after_thousand / after_ten);
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::TuningWindowBenchmark)
#include "tuning_window_benchmark.moc"
