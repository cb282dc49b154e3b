// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning window as the user reaches it from the main window: how it
// opens, that there is one, the hint before a Build, and that the sliders and
// fields recompute the figures the core computes for the tuned ratios, and
// C1 … C5's deviations from the Build at the edges of the doubles.
#include "app/chart/plane_chart_view.h"
#include "app/tuning/coefficient_panel.h"
#include "app/tuning/requirement_texts.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/tuning_figures.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "app/widgets/copyable_table.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/text/format_settings.h"
#include "tuning/tuning_window_parts.h"
#include "window_test_support.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

namespace pitchap::testing {
namespace {

class TuningWindowTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;

    TTuningLauncher* Launcher() const { return p_.KB->findChild<TTuningLauncher*>(); }
    TTuningWindow* Window() const { return Launcher()->Window(); }

    // The figures' value column as the core computes it for these ratios.
    static double ExactOvershoot(TDesign d) {
        return *AnalyseDesign(d).exact_metrics.overshoot_percent;
    }

private slots:
    void initTestCase() { QVERIFY(StartWithMainWindow(p_)); }

    void opensFromTheMenuAndTheShortcut() {
        QVERIFY(Launcher() != nullptr);
        QVERIFY(Window() == nullptr);
        QAction* item = Launcher()->OpenAction();
        const QList<QAction*> actions = p_.KB->Chart1->ContextMenu()->actions();
        QCOMPARE(item->text(), QStringLiteral("Настройка автопилота…"));
        // After the analysis window's item; the project commands follow.
        const qsizetype at = actions.indexOf(item);
        QVERIFY(at > 0);
        QCOMPARE(actions[at - 1]->text(), QStringLiteral("Анализ системы…"));
        QVERIFY(actions[at + 1]->isSeparator());

        item->trigger();
        TTuningWindow* window = Window();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window, WaitMs));
        QVERIFY(NoDesignNote(*window)->isVisible());
        QCOMPARE(NoDesignNote(*window)->text(),
                 QStringLiteral("Настройка начинается с последнего расчета, в котором удалось "
                                "найти передаточные числа.\nВведите коэффициенты C1 … C5 (или "
                                "выберите режим полета) и нажмите «Построить» в главном окне."));
        QVERIFY(!window->isModal());

        window->close();
        QVERIFY(!window->isVisible());
        p_.KB->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p_.KB, WaitMs));
        QTest::keyClick(p_.KB->Edit1, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window->isVisible());
        QCOMPARE(Window(), window);
        QCOMPARE(p_.KB->findChildren<TTuningWindow*>().size(), 1);
    }

    // Regime 0 as designed, then mu halved in the field and iv tripled by the
    // slider: the table shows what the core computes for the tuned ratios.
    void followsBuildAndTheControls() {
        p_.KB->ComboBox1->setCurrentIndex(0);
        p_.KB->Button1->click();
        TTuningWindow* w = Window();
        QTRY_VERIFY_WITH_TIMEOUT(w->Update() != nullptr && w->Update()->design.loop.C1 == 0.762,
                                 WaitMs);
        QVERIFY(!NoDesignNote(*w)->isVisible());
        const TDesign designed = w->Update()->design.loop;
        QCOMPARE(RatioRows(*w)->Slider(TGearRatio::Mu)->value(), TRatioRows::SliderSteps / 2);
        const QString before =
            w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))->item(1, 1)->text();

        QLineEdit* mu = RatioRows(*w)->Field(TGearRatio::Mu);
        mu->setText(QString::number(designed.mu / 2, 'g', 17));
        emit mu->editingFinished();
        QTRY_COMPARE_WITH_TIMEOUT(w->Update()->design.loop.mu, designed.mu / 2, WaitMs);
        QCOMPARE(w->Update()->analysis.exact_metrics.overshoot_percent.value(),
                 ExactOvershoot(WithGearRatio(designed, TGearRatio::Mu, designed.mu / 2)));
        QVERIFY(
            w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))->item(1, 1)->text() !=
            before);
        QVERIFY(RatioRows(*w)->Slider(TGearRatio::Mu)->value() < TRatioRows::SliderSteps / 2);

        // A wrong text: a message beside the field, the value kept.
        mu->setText(QStringLiteral("abc"));
        emit mu->editingFinished();
        QVERIFY(RatioRows(*w)->Message(TGearRatio::Mu)->text().contains(QStringLiteral("abc")));
        w->Flush();
        QCOMPARE(w->Update()->design.loop.mu, designed.mu / 2);
        // Zero and negatives are values like any other.
        mu->setText(QStringLiteral("-0.5"));
        emit mu->editingFinished();
        QVERIFY(RatioRows(*w)->Message(TGearRatio::Mu)->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(w->Update()->design.loop.mu, -0.5, WaitMs);

        // Many slider moves in one turn of the event loop: one update, the last value.
        RatioRows(*w)->ResetButton(TGearRatio::Mu)->click();
        QSlider* iv = RatioRows(*w)->Slider(TGearRatio::Iv);
        for (int position = 500; position <= 1000; position += 50)
            iv->setValue(position);
        w->Flush();
        QCOMPARE(w->Update()->design.loop.iv, designed.iv * 10);
        QCOMPARE(w->Update()->design.loop.mu, designed.mu);
        QCOMPARE(w->Update()->analysis.exact_metrics.overshoot_percent.value(),
                 ExactOvershoot(WithGearRatio(designed, TGearRatio::Iv, designed.iv * 10)));

        RatioRows(*w)->ResetAllButton()->click();
        w->Flush();
        QCOMPARE(w->Update()->design.loop.iv, designed.iv);
        QCOMPARE(w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))->item(1, 1)->text(),
                 before);
    }

    // How far C1 … C5 lie from the Build's: a value far beyond it (a stored
    // design's) is "+∞ %" or "-∞ %" for every coefficient alike, where the
    // quotient overflows or only the percentage does; no Build's value (0)
    // gives no percentage.
    void coefficientDeviationsAtTheEdges() {
        TCoefficientPanel panel(TFormatSettings{'.', ','});
        panel.SetBuild({0.762, 15.45, 2.83, 0.841, 0.309});
        panel.SetValues({1e308, 1e308, -1e308, 1e308, 1e308});
        const QStringList expected = {
            QStringLiteral("1E308 (+∞ %)"), QStringLiteral("1E308 (+∞ %)"),
            QStringLiteral("-1E308 (-∞ %)"), QStringLiteral("1E308 (+∞ %)"),
            QStringLiteral("1E308 (+∞ %)")};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(panel.Label(i)->text(), expected[i]);
            QCOMPARE(panel.Slider(i)->value(),
                     i == 2 ? panel.Slider(i)->minimum() : panel.Slider(i)->maximum());
        }
        panel.SetBuild({0.0, 15.45, 2.83, 0.841, 0.309});
        panel.SetValues({0.5, 15.45, 2.83, 0.841, 0.309});
        QCOMPARE(panel.Label(0)->text(), QStringLiteral("0.5 (— %)"));
        QCOMPARE(panel.Slider(0)->value(), 0);
        QCOMPARE(panel.Label(1)->text(), QStringLiteral("15.45 (0 %)"));
    }

    // mu = 1e308: the Euler run overflows, the exact response and L(jw) are
    // not numbers. Every figure with a requirement reads "—" or a value the
    // loop does have, and none is met.
    void figuresThatCannotBeComputedMeetNothing() {
        TTuningWindow* w = Window();
        QLineEdit* mu = RatioRows(*w)->Field(TGearRatio::Mu);
        mu->setText(QStringLiteral("1e308"));
        emit mu->editingFinished();
        QTRY_COMPARE_WITH_TIMEOUT(w->Update()->design.loop.mu, 1e308, WaitMs);
        w->Flush();
        const auto* table = w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("—")); // overshoot, Euler
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("—")); // overshoot, exact
        int checked = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 2)->text().isEmpty())
                continue; // shown only
            ++checked;
            QCOMPARE(table->item(row, 3)->text(), QStringLiteral("✗ нет"));
            QVERIFY(
                !table->item(row, 1)->text().contains(QStringLiteral("NaN"), Qt::CaseInsensitive));
        }
        QCOMPARE(checked, 10);
        RatioRows(*w)->ResetAllButton()->click();
        w->Flush();
        QCOMPARE(w->Update()->design.loop.mu, w->Update()->design.designed.mu);
    }

    // A change of the system locale reaches the open window: the ratios'
    // and the requirements' fields, the figures and the charts' exports are
    // written again under the new decimal separator, and what is typed next
    // is read under it.
    void followsALocaleChange() {
        TTuningWindow* w = Window();
        w->Flush();
        QLineEdit* mu = RatioRows(*w)->Field(TGearRatio::Mu);
        QLineEdit* damping = RequirementsPanel(*w)->Field(TRequirement::Damping);
        const auto csv_line = [w](int i) {
            return QString::fromStdString(ChartTabs(*w)->Response()->Csv())
                .split(QStringLiteral("\r\n"))
                .value(i);
        };
        const QStringList before = {
            mu->text(), damping->text(),
            w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))->item(1, 1)->text()};
        for (const QString& text : before)
            QVERIFY2(text.contains(QLatin1Char('.')), qPrintable(text));
        QVERIFY2(csv_line(2).startsWith(QStringLiteral("0.01,")), qPrintable(csv_line(2)));

        PITCHAP_SWITCH_LOCALE_TO((TFormatSettings{',', ' '}));
        QStringList comma = before;
        comma.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
        QCOMPARE(QStringList({mu->text(), damping->text(),
                              w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))
                                  ->item(1, 1)
                                  ->text()}),
                 comma);
        QVERIFY2(csv_line(2).startsWith(QStringLiteral("0,01;")), qPrintable(csv_line(2)));
        mu->setText(QStringLiteral("0,25"));
        emit mu->editingFinished();
        QVERIFY(RatioRows(*w)->Message(TGearRatio::Mu)->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(w->Update()->design.loop.mu, 0.25, WaitMs);

        RatioRows(*w)->ResetAllButton()->click();
        w->Flush();
        PITCHAP_SWITCH_LOCALE_TO((TFormatSettings{'.', ','}));
        QCOMPARE(QStringList({mu->text(), damping->text(),
                              w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))
                                  ->item(1, 1)
                                  ->text()}),
                 before);
    }

    // Tab reaches the flight regimes' chart after every other part, just
    // before the regimes' table.
    void tabReachesTheRegimesChartLast() {
        TTuningWindow window;
        QWidget* chart = window.findChild<QWidget*>(QStringLiteral("tuningRegimesChart"));
        QWidget* table = window.findChild<QWidget*>(QStringLiteral("tuningRegimesTable"));
        QVERIFY(chart != nullptr && table != nullptr);
        QList<QWidget*> stops; // the Tab stops, a chart's viewport aside
        for (QWidget* x = window.nextInFocusChain(); x != &window; x = x->nextInFocusChain())
            if ((x->focusPolicy() & Qt::TabFocus) &&
                !qobject_cast<QAbstractScrollArea*>(x->parentWidget()))
                stops << x;
        QCOMPARE(stops.size() >= 2 ? stops.mid(stops.size() - 2) : stops,
                 QList<QWidget*>({chart, table}));
    }

    // Each requirement's limit stands in the rows of its figures, on the side
    // the requirement reads it, and the mark is the core's check; the exact
    // response's figures stand under the Euler run's limits.
    void figuresFollowTheRequirements() {
        TTuningWindow* w = Window();
        w->Flush();
        const TTuningUpdate& u = *w->Update();
        TDesignRequirements q;
        q.overshoot_percent_max = 0.5;
        q.settling_time_5_s_max = 60;
        q.damping_ratio_min = 0.95;
        q.phase_margin_deg_min = 1.5;
        q.gain_margin_db_min = 70;
        q.delay_margin_s_min = 0.0125;
        q.sensitivity_peak_max = 1.25;
        q.peak_command_max = 1000;
        const auto checks = CheckRequirements(u, q);
        const auto met = [&](TRequirement r) {
            return MetText(checks[static_cast<std::size_t>(r)].met);
        };
        const QString exact_overshoot = MetText(*u.analysis.exact_metrics.overshoot_percent <= 0.5);
        const QString exact_settling = MetText(*u.analysis.exact_metrics.settling_time_5_s <= 60);
        const struct {
            int row;
            const char* limit;
            QString met;
        } rows[] = {
            {0, "≤ 0.5", met(TRequirement::Overshoot)},
            {1, "≤ 0.5", exact_overshoot},
            {2, "≤ 60", met(TRequirement::SettlingTime)},
            {3, "≤ 60", exact_settling},
            {5, "≥ 0.95", met(TRequirement::Damping)},
            {6, "≥ 1.5", met(TRequirement::PhaseMargin)},
            {7, "≥ 70", met(TRequirement::GainMargin)},
            {8, "≥ 0.0125", met(TRequirement::DelayMargin)},
            {9, "≤ 1.25", met(TRequirement::SensitivityPeak)},
            {12, "≤ 1000", met(TRequirement::PeakCommand)},
        };
        TTuningFigures figures;
        figures.Show(u, q, TFormatSettings{'.', ','});
        const TCopyableTable* table = figures.Table();
        QCOMPARE(table->rowCount(), 16);
        int checked = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            checked += table->item(row, 2)->text().isEmpty() ? 0 : 1;
        QCOMPARE(checked, 10);
        for (const auto& r : rows) {
            QCOMPARE(table->item(r.row, 2)->text(), QString::fromUtf8(r.limit));
            QCOMPARE(table->item(r.row, 3)->text(), r.met);
        }
        // Some met, some not: the marks are not all alike.
        QVERIFY(met(TRequirement::Overshoot) != met(TRequirement::PhaseMargin));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Перерегулирование (Эйлер), %"));
        QCOMPARE(table->item(13, 0)->text(), QStringLiteral("Устойчиво при mu ∈"));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::TuningWindowTest)
#include "tuning_window_test.moc"
