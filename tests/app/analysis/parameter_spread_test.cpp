// SPDX-License-Identifier: GPL-3.0-or-later
// The section on parameter spread of the analysis window: a run started
// from the fields gives the core's summary for the same settings, with its
// charts; its threads compute as the window's thread does under the
// program's floating-point environment; cancelling and a new Build end a
// run at once; a wrong field is named and starts nothing.
#include "app/analysis/analysis_launcher.h"
#include "app/analysis/analysis_window.h"
#include "app/analysis/parameter_spread_section.h"
#include "app/chart/figure_text.h"
#include "app/chart/plane_chart_view.h"
#include "app/widgets/copyable_table.h"
#include "app/work/run_gate.h"
#include "core/model/fp_environment.h"
#include "core/text/format_settings.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cfenv>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace pitchap::testing {
namespace {

const TFormatSettings Dot{'.', ','};

class ParameterSpreadTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;
    TAnalysisWindow* w_ = nullptr;
    TParameterSpreadSection* s_ = nullptr;

    void BuildRegime(int regime) {
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(regime);
        Part<QPushButton>(p_.KB, "Button1")->click();
        QCoreApplication::processEvents();
    }

    void Fill(const QString& spread, const QString& samples, const QString& seed) {
        Part<QLineEdit>(s_, "spread_field")->setText(spread);
        Part<QLineEdit>(s_, "spread_samples_field")->setText(samples);
        Part<QLineEdit>(s_, "spread_seed_field")->setText(seed);
    }

    // The settings of a run of the built design.
    TMonteCarloSettings Settings(double spread, std::uint64_t seed, std::uint64_t samples) const {
        const TDesign& d = w_->Analysis()->loop.design;
        TMonteCarloSettings settings;
        const double nominal[5] = {d.C1, d.C2, d.C3, d.C4, d.C5};
        std::copy(nominal, nominal + 5, settings.nominal);
        settings.mu = d.mu, settings.iv = d.iv, settings.nu = d.nu;
        settings.spread_percent = spread, settings.seed = seed, settings.samples = samples;
        return settings;
    }

    // Runs started from now on come to a gate that is never opened and
    // wait on their thread until they are cancelled: a run is in progress
    // for as long as the test wants.
    std::shared_ptr<const TRunGate> HoldRuns() {
        auto hold = std::make_shared<TRunGate>();
        s_->SetRunGate(hold);
        return hold;
    }

private slots:
    void initTestCase() {
        QVERIFY(StartWithMainWindow(p_));
        BuildRegime(0);
        TAnalysisLauncher* launcher = Part<TAnalysisLauncher>(p_.KB, "analysis_launcher");
        launcher->Open();
        w_ = launcher->Window();
        QVERIFY(QTest::qWaitForWindowExposed(w_, WaitMs));
        s_ = Part<TParameterSpreadSection>(w_, "spread_section");
        Part<QTabWidget>(w_, "sections")->setCurrentWidget(s_);
        QTRY_VERIFY_WITH_TIMEOUT(w_->Analysis() != nullptr, WaitMs);
    }

    void cleanup() {
        s_->SetRunGate(nullptr);
        s_->Cancel();
    }

    // 200 samples with a seed: the summary is the core's for the same
    // design, spread, seed and count, and the tables and charts show it.
    void runMatchesTheCore() {
        Fill(QStringLiteral("30"), QStringLiteral("200"), QStringLiteral("7"));
        QTest::mouseClick(Part<QPushButton>(s_, "spread_start_button"), Qt::LeftButton);
        QVERIFY(s_->Running());
        QVERIFY(!Part<QPushButton>(s_, "spread_start_button")->isEnabled());
        QVERIFY(Part<QPushButton>(s_, "spread_cancel_button")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!s_->Running(), WaitMs);
        QVERIFY(s_->Result() != nullptr);
        QCOMPARE(Part<QProgressBar>(s_, "spread_progress")->value(),
                 Part<QProgressBar>(s_, "spread_progress")->maximum());

        TMonteCarloProgress progress;
        const TMonteCarloSummary core = *RunMonteCarlo(Settings(30, 7, 200), progress);
        const TMonteCarloSummary& shown = s_->Result()->summary;
        QCOMPARE(shown.samples, std::uint64_t{200});
        QCOMPARE(shown.settled, core.settled);
        QCOMPARE(shown.overflow + shown.invalid_op + shown.zero_divide,
                 core.overflow + core.invalid_op + core.zero_divide);
        const TFigureSpread TMonteCarloSummary::*figures[] = {
            &TMonteCarloSummary::overshoot, &TMonteCarloSummary::settling_5,
            &TMonteCarloSummary::settling_2, &TMonteCarloSummary::peak_time};
        for (int row = 0; row < 4; ++row) {
            const TFigureSpread& a = shown.*figures[row];
            const TFigureSpread& b = core.*figures[row];
            QCOMPARE(a.count, b.count);
            const double av[] = {a.min, a.p5, a.p50, a.p95, a.max};
            const double bv[] = {b.min, b.p5, b.p50, b.p95, b.max};
            for (int k = 0; k < 5; ++k) {
                QCOMPARE(av[k], bv[k]);
                QCOMPARE(Part<TCopyableTable>(s_, "spread_figures_table")->item(row, k + 1)->text(),
                         FigureText(bv[k], Dot));
            }
        }
        QVERIFY(core.worst.has_value());
        QCOMPARE(shown.worst->index, core.worst->index);
        QCOMPARE(Part<TCopyableTable>(s_, "spread_worst_table")->item(0, 0)->text(),
                 QString::number(core.worst->index));
        QCOMPARE(Part<TCopyableTable>(s_, "spread_counts_table")->item(0, 0)->text(),
                 QStringLiteral("200"));
        QCOMPARE(Part<TCopyableTable>(s_, "spread_counts_table")->item(3, 0)->text(),
                 QString::number(core.settled));

        // The histograms count the settled samples; the envelope holds the
        // nominal response.
        QVERIFY(core.settled > 0);
        for (TPlaneChartView* chart : {Part<TPlaneChartView>(s_, "spread_overshoot_chart"),
                                       Part<TPlaneChartView>(s_, "spread_settling_chart")}) {
            const std::vector<double>& y = chart->Data().columns.at(0).y;
            double total = 0;
            for (std::size_t i = 0; i < y.size(); i += 2)
                total += y[i];
            QCOMPARE(total, static_cast<double>(core.settled));
        }
        const TPlaneChartData& envelope =
            Part<TPlaneChartView>(s_, "spread_envelope_chart")->Data();
        QCOMPARE(envelope.columns.size(), std::size_t{3});
        QCOMPARE(envelope.x.size(), std::size_t{10000});
        for (std::size_t k = 0; k < envelope.x.size(); k += 97) {
            QVERIFY(envelope.columns[0].y[k] <= envelope.columns[2].y[k]);
            QVERIFY(envelope.columns[2].y[k] <= envelope.columns[1].y[k]);
        }
        QVERIFY(envelope.columns[0].y[5000] < envelope.columns[1].y[5000]);
    }

    // Something on the window's thread (a library, a plugin) left its
    // floating-point environment rounding up and flushing subnormals when
    // the run starts, and a thread starts with its creator's environment:
    // the run's threads still compute under the program's own, and give the
    // numbers that the window's thread gives under it, bit for bit.
    void runComputesUnderTheProgramsEnvironment() {
        Fill(QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("3"));
        std::fesetround(FE_UPWARD);
#if defined(__x86_64__) || defined(__i386__)
        _mm_setcsr(_mm_getcsr() | 0x8040); // flush to zero, denormals are zero
#endif
        Part<QPushButton>(s_, "spread_start_button")->click();
        SetUpFloatingPointEnvironment();
        QVERIFY(s_->Running());
        QTRY_VERIFY_WITH_TIMEOUT(!s_->Running(), WaitMs);
        const TSpreadResult* shown = s_->Result();
        QVERIFY(shown != nullptr);

        const TMonteCarloSettings settings = Settings(30, 3, 50);
        const double* c = settings.nominal;
        TSampleArray nominal, rounded_up;
        SimulateStepResponse({c[0], c[1], c[2], c[3], c[4], settings.mu, settings.iv, settings.nu},
                             nominal);
        // The environment left behind does change the numbers.
        std::fesetround(FE_UPWARD);
        SimulateStepResponse({c[0], c[1], c[2], c[3], c[4], settings.mu, settings.iv, settings.nu},
                             rounded_up);
        SetUpFloatingPointEnvironment();
        QVERIFY(!std::equal(nominal.begin(), nominal.end(), rounded_up.begin()));
        QVERIFY(shown->nominal != nullptr);
        const auto [differs, _] = std::mismatch(nominal.begin(), nominal.end(),
                                                shown->nominal->begin(), shown->nominal->end());
        QVERIFY2(differs == nominal.end(),
                 qPrintable(QStringLiteral("the nominal response differs at sample %1")
                                .arg(differs - nominal.begin() + 1)));

        TMonteCarloProgress progress;
        const TMonteCarloSummary summary = *RunMonteCarlo(settings, progress);
        for (const auto figure :
             {&TMonteCarloSummary::overshoot, &TMonteCarloSummary::settling_5,
              &TMonteCarloSummary::settling_2, &TMonteCarloSummary::peak_time}) {
            const TFigureSpread& a = shown->summary.*figure;
            const TFigureSpread& b = summary.*figure;
            QVERIFY(a.count == b.count && a.min == b.min && a.p5 == b.p5 && a.p50 == b.p50 &&
                    a.p95 == b.p95 && a.max == b.max);
        }
        const TResponseEnvelope envelope = *ComputeResponseEnvelope(settings, progress);
        QVERIFY(shown->envelope.lowest == envelope.lowest);
        QVERIFY(shown->envelope.highest == envelope.highest);
    }

    // "Отменить" ends a run at once and leaves no result; so does a new
    // Build, which also clears the results of the previous design.
    void cancelAndNewBuildEndTheRun() {
        const std::shared_ptr<const TRunGate> hold = HoldRuns();
        Fill(QStringLiteral("20"), QStringLiteral("1000000"), QStringLiteral("1"));
        Part<QPushButton>(s_, "spread_start_button")->click();
        QVERIFY(s_->Running());
        // The window goes on taking input, and polling the run, while it goes:
        // a poll after the run has come to its gate leaves it running.
        QTest::keyClicks(Part<QLineEdit>(s_, "spread_seed_field"), QStringLiteral("2"));
        QCOMPARE(Part<QLineEdit>(s_, "spread_seed_field")->text(), QStringLiteral("12"));
        QTRY_COMPARE_WITH_TIMEOUT(hold->Arrivals(), 1, WaitMs);
        auto* poll = Part<QTimer>(s_, "spread_poll_timer");
        QVERIFY(poll->isActive());
        QSignalSpy polls(poll, &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(polls.count() >= 1, WaitMs);
        QVERIFY(s_->Running());
        QCOMPARE(Part<QLabel>(s_, "spread_status")->text(), QStringLiteral("Идет расчет…"));
        Part<QPushButton>(s_, "spread_cancel_button")->click();
        QVERIFY(!s_->Running());
        QVERIFY(s_->Result() == nullptr);
        QVERIFY(Part<QPushButton>(s_, "spread_start_button")->isEnabled());
        QCOMPARE(Part<QLabel>(s_, "spread_status")->text(), QStringLiteral("Расчет отменен."));

        Part<QPushButton>(s_, "spread_start_button")->click();
        QVERIFY(s_->Running());
        QTRY_COMPARE_WITH_TIMEOUT(hold->Arrivals(), 2, WaitMs);
        BuildRegime(3);
        QVERIFY(!s_->Running());
        QVERIFY(Part<QLabel>(s_, "spread_status")->text().contains(QStringLiteral("прерван")));
        QVERIFY(Part<TPlaneChartView>(s_, "spread_envelope_chart")->Data().columns.empty());
    }

    void wrongFieldStartsNothing_data() {
        QTest::addColumn<QString>("spread");
        QTest::addColumn<QString>("samples");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("named");
        QTest::newRow("spread") << "-1"
                                << "100"
                                << "1"
                                << "Разброс";
        QTest::newRow("spread text") << "x"
                                     << "100"
                                     << "1"
                                     << "Разброс";
        QTest::newRow("no samples") << "20"
                                    << "0"
                                    << "1"
                                    << "Число образцов";
        QTest::newRow("too many") << "20"
                                  << "1000001"
                                  << "1"
                                  << "Число образцов";
        QTest::newRow("seed") << "20"
                              << "100"
                              << "-3"
                              << "Начальное число";
    }
    void wrongFieldStartsNothing() {
        QFETCH(QString, spread);
        QFETCH(QString, samples);
        QFETCH(QString, seed);
        QFETCH(QString, named);
        Fill(spread, samples, seed);
        QTest::keyClick(Part<QLineEdit>(s_, "spread_samples_field"), Qt::Key_Return);
        QVERIFY(!s_->Running());
        QVERIFY2(Part<QLabel>(s_, "spread_status")->text().startsWith(named),
                 qPrintable(Part<QLabel>(s_, "spread_status")->text()));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::ParameterSpreadTest)
#include "parameter_spread_test.moc"
