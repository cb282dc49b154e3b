// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning window as the user reaches it from the main window: how it
// opens, that there is one, the hint before a Build, and that the sliders and
// fields recompute the figures the core computes for the tuned ratios, and
// C1 … C5's deviations from the Build at the edges of the doubles.
#include "app/chart/plane_chart_view.h"
#include "app/tuning/coefficient_panel.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "app/widgets/copyable_table.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/text/format_settings.h"
#include "window_test_support.h"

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
        QVERIFY(actions.contains(item));
        QCOMPARE(actions.last(), item);
        QCOMPARE(actions[actions.size() - 2]->text(), QStringLiteral("Анализ системы…"));

        item->trigger();
        TTuningWindow* window = Window();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window, WaitMs));
        QVERIFY(window->NoDesignNote()->isVisible());
        QCOMPARE(window->NoDesignNote()->text(),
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
        QVERIFY(!w->NoDesignNote()->isVisible());
        const TDesign designed = w->Update()->design.loop;
        QCOMPARE(w->Slider(TGearRatio::Mu)->value(), TTuningWindow::SliderSteps / 2);
        const QString before =
            w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))->item(1, 1)->text();

        QLineEdit* mu = w->Field(TGearRatio::Mu);
        mu->setText(QString::number(designed.mu / 2, 'g', 17));
        emit mu->editingFinished();
        QTRY_COMPARE_WITH_TIMEOUT(w->Update()->design.loop.mu, designed.mu / 2, WaitMs);
        QCOMPARE(w->Update()->analysis.exact_metrics.overshoot_percent.value(),
                 ExactOvershoot(WithGearRatio(designed, TGearRatio::Mu, designed.mu / 2)));
        QVERIFY(
            w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))->item(1, 1)->text() !=
            before);
        QVERIFY(w->Slider(TGearRatio::Mu)->value() < TTuningWindow::SliderSteps / 2);

        // A wrong text: a message beside the field, the value kept.
        mu->setText(QStringLiteral("abc"));
        emit mu->editingFinished();
        QVERIFY(w->FieldMessage(TGearRatio::Mu)->text().contains(QStringLiteral("abc")));
        w->Flush();
        QCOMPARE(w->Update()->design.loop.mu, designed.mu / 2);
        // Zero and negatives are values like any other.
        mu->setText(QStringLiteral("-0.5"));
        emit mu->editingFinished();
        QVERIFY(w->FieldMessage(TGearRatio::Mu)->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(w->Update()->design.loop.mu, -0.5, WaitMs);

        // Many slider moves in one turn of the event loop: one update, the last value.
        w->ResetButton(TGearRatio::Mu)->click();
        QSlider* iv = w->Slider(TGearRatio::Iv);
        for (int position = 500; position <= 1000; position += 50)
            iv->setValue(position);
        w->Flush();
        QCOMPARE(w->Update()->design.loop.iv, designed.iv * 10);
        QCOMPARE(w->Update()->design.loop.mu, designed.mu);
        QCOMPARE(w->Update()->analysis.exact_metrics.overshoot_percent.value(),
                 ExactOvershoot(WithGearRatio(designed, TGearRatio::Iv, designed.iv * 10)));

        w->ResetAllButton()->click();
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
        QLineEdit* mu = w->Field(TGearRatio::Mu);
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
        w->ResetAllButton()->click();
        w->Flush();
        QCOMPARE(w->Update()->design.loop.mu, w->Update()->design.designed_mu);
    }

    // A change of the system locale reaches the open window: the ratios'
    // and the requirements' fields, the figures and the charts' exports are
    // written again under the new decimal separator, and what is typed next
    // is read under it.
    void followsALocaleChange() {
        TTuningWindow* w = Window();
        w->Flush();
        QLineEdit* mu = w->Field(TGearRatio::Mu);
        QLineEdit* damping = w->RequirementsPanel()->Field(TRequirement::Damping);
        const auto csv_line = [w](int i) {
            return QString::fromStdString(w->ResponseChart()->Csv())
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
        QVERIFY(w->FieldMessage(TGearRatio::Mu)->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(w->Update()->design.loop.mu, 0.25, WaitMs);

        w->ResetAllButton()->click();
        w->Flush();
        PITCHAP_SWITCH_LOCALE_TO((TFormatSettings{'.', ','}));
        QCOMPARE(QStringList({mu->text(), damping->text(),
                              w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"))
                                  ->item(1, 1)
                                  ->text()}),
                 before);
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::TuningWindowTest)
#include "tuning_window_test.moc"
