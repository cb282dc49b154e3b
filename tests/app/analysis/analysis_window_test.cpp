// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window as the user reaches it from the main window: how it
// opens, that there is one, how it follows Build, what its sections show for
// regime 0 and for two designs that go wrong, and its tables as text.
#include "app/analysis/analysis_launcher.h"
#include "app/analysis/analysis_window.h"
#include "app/chart/plane_chart_view.h"
#include "app/widgets/copyable_table.h"
#include "core/text/format_settings.h"
#include "window_test_support.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace pitchap::testing {
namespace {

// Collects the names of the chart's series in the chart's own order, skipping any series whose
// name is empty, so a comparison sees only the named curves.
QStringList SeriesNames(const TPlaneChartView* view) {
    QStringList names;
    for (const QAbstractSeries* series : view->chart()->series())
        if (!series->name().isEmpty())
            names << series->name();
    return names;
}

// Reads one column of the table from top to bottom as text. Each cell is dereferenced, so every
// row must have an item in that column.
QStringList Column(const TCopyableTable* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

// Qt Test runs these slots in declaration order against one started program, so each test relies
// on what the earlier ones left behind: the window opened by the first test, and the design of the
// last Build.
class AnalysisWindowTest : public QObject {
    Q_OBJECT

private:
    // The started program shared by every test. KB is the window the tests type into, and its
    // children are looked up by object name.
    TStartedProgram p_;

    TAnalysisLauncher* Launcher() const {
        return Part<TAnalysisLauncher>(p_.KB, "analysis_launcher");
    }
    // Null until the launcher first opens the window. The first test checks this before triggering
    // the menu item.
    TAnalysisWindow* Window() const { return Launcher()->Window(); }

    // Types the coefficients and presses "Построить".
    void Build(const QStringList& coefficients) {
        // The five coefficient fields in order: coefficients[i] goes into Edit(i+1), so the list
        // must hold at least five strings.
        const QList<QLineEdit*> fields =
            Parts<QLineEdit>(p_.KB, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"});
        for (int i = 0; i < 5; ++i)
            fields[i]->setText(coefficients[i]);
        // Callers wait with QTRY after this click, because the window may take in the new analysis
        // later (see RefreshPending).
        Part<QPushButton>(p_.KB, "Button1")->click();
    }

    // The window shows the analysis of a design with this C1 and C3.
    bool Shows(double C1, double C3) const {
        // A null analysis means nothing has been analysed yet. The exact == on doubles needs the
        // expected values to be the ones the design holds, e.g. 0.762 and 2.83 for regime 0. The
        // visible sections tab tells this state apart from the no-design note.
        const TBuildAnalysis* analysis = Window()->Analysis();
        return analysis != nullptr && analysis->loop.design.C1 == C1 &&
               analysis->loop.design.C3 == C3 &&
               Part<QTabWidget>(Window(), "sections")->isVisible();
    }

private slots:
    // If this start fails, Qt Test runs none of the test slots.
    void initTestCase() { QVERIFY(StartWithMainWindow(p_)); }

    // Before any Build: the chart's menu item opens the window, which says
    // what to do; closing hides it, and the shortcut brings back the same one.
    void opensFromTheMenuAndTheShortcut() {
        QVERIFY(Launcher() != nullptr);
        // The window is created only when it is first opened, so before the menu item is triggered
        // the launcher holds none.
        QVERIFY(Window() == nullptr);
        QAction* item = Launcher()->OpenAction();
        QVERIFY(Part<TResponseChartView>(p_.KB, "Chart1")->ContextMenu()->actions().contains(item));
        QCOMPARE(item->text(), QStringLiteral("Анализ системы…"));

        item->trigger();
        TAnalysisWindow* window = Window();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window, WaitMs));
        // With no analysed design, the window shows this note instead of its sections.
        QVERIFY(Part<QLabel>(window, "no_design_note")->isVisible());
        QCOMPARE(Part<QLabel>(window, "no_design_note")->text(),
                 QStringLiteral("Анализ строится по последнему расчету, в котором удалось найти "
                                "передаточные числа.\nВведите коэффициенты C1 … C5 (или выберите "
                                "режим полета) и нажмите «Построить» в главном окне."));
        // Not modal, so the main window keeps taking input while it is open; the shortcut below
        // relies on that.
        QVERIFY(!window->isModal());

        window->close();
        QVERIFY(!window->isVisible());
        // The key click goes to a field of the main window, so that window has to be active for
        // the shortcut to reach it.
        p_.KB->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p_.KB, WaitMs));
        QTest::keyClick(Part<QLineEdit>(p_.KB, "Edit1"), Qt::Key_A,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window->isVisible());
        // Reopening reuses the same object, and exactly one analysis window exists among the main
        // window's children.
        QCOMPARE(Window(), window);
        QCOMPARE(p_.KB->findChildren<TAnalysisWindow*>().size(), 1);
    }

    // Regime 0, built while the window is open: every section shows it.
    void followsBuildInRegimeZero() {
        // Picking regime 0 and pressing the button builds that regime's design with no
        // coefficients typed. The window is still open from the previous test.
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(0);
        Part<QPushButton>(p_.KB, "Button1")->click();
        QTRY_VERIFY_WITH_TIMEOUT(Shows(0.762, 2.83), WaitMs);
        TAnalysisWindow* w = Window();

        // Units are part of the cell text, and the expected texts carry the rounding the window
        // uses.
        QCOMPARE(Column(Part<TCopyableTable>(w, "figures_table"), 0),
                 QStringList({"1.051", "9.35 с", "5.094 %", "2.54 с", "4.57 с", "10.47 с",
                              "23.01 с", "1"}));
        // Every row of column 1 must hold a value: no dash, and no text containing "не ".
        for (const QString& text : Column(Part<TCopyableTable>(w, "figures_table"), 1))
            QVERIFY2(text != QStringLiteral("—") && !text.contains(QStringLiteral("не ")),
                     qPrintable(text));
        // A largest |1 + λH| below 1 (here 0.9992) goes with a normal Euler run; the second data
        // row of specialDesigns shows 1.141 > 1 being reported as a step that is too large.
        QVERIFY(
            Part<QLabel>(w, "euler_note")->text().contains(QStringLiteral("max|1 + λH| = 0.9992")));
        QVERIFY(Part<QLabel>(w, "euler_note")->text().contains(QStringLiteral(": 0.008815.")));

        // Four poles: a complex pair with real part -4.487, listed with the negative imaginary
        // part first, and two real poles. Column 0 holds the real parts and column 1 the imaginary
        // parts.
        QCOMPARE(Column(Part<TCopyableTable>(w, "poles_table"), 0),
                 QStringList({"-4.487", "-4.487", "-0.4172", "-0.08488"}));
        QCOMPARE(Column(Part<TCopyableTable>(w, "poles_table"), 1),
                 QStringList({"-4.498", "4.498", "0", "0"}));
        // All real parts are negative, and the verdict says the closed loop is stable.
        QVERIFY(Part<QLabel>(w, "stability_verdict")
                    ->text()
                    .startsWith(QStringLiteral("Замкнутая система устойчива")));

        // The rows are the gain, phase and time margins; the gain margin's frequency is a dash.
        // The time value is consistent with phase over frequency: 81.29° = 1.4188 rad, and 1.4188
        // / 9.42 ≈ 0.1506 s.
        QCOMPARE(Column(Part<TCopyableTable>(w, "margins_table"), 0),
                 QStringList({"∞", "81.29°", "0.1506 с"}));
        QCOMPARE(Column(Part<TCopyableTable>(w, "margins_table"), 1),
                 QStringList({"—", "9.42", "9.42"}));
        // The Bode diagram over a logarithmic ω; what its marks say is
        // analysis_charts_test's.
        for (TPlaneChartView* bode : Parts<TPlaneChartView>(w, {"magnitude_chart", "phase_chart"}))
            QVERIFY(qobject_cast<QLogValueAxis*>(bode->chart()->axes(Qt::Horizontal).value(0)));
        // The third series, the difference between the Euler and exact responses, is plotted
        // against the right-hand axis.
        QCOMPARE(SeriesNames(Part<TPlaneChartView>(w, "responses_chart")),
                 QStringList({"точное решение", "метод Эйлера", "Эйлер − точное (правая ось)"}));
    }

    // A loop that is unstable, and one that is stable but too fast for the
    // Euler step (whose Build then fails in the simulation).
    void specialDesigns_data() {
        QTest::addColumn<QStringList>("coefficients");
        QTest::addColumn<bool>("euler_fails");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("margins");
        // A negative C3 makes the loop unstable. Both margins come out negative, and the time
        // margin is a dash.
        QTest::newRow("C3 = -2.83: unstable")
            << QStringList({"0.762", "15.45", "-2.83", "0.841", "0.309"}) << false
            << "Замкнутая система неустойчива"
            << "Система неустойчива: расходится и точное решение."
            << QStringList({"-13 дБ", "-74.48°", "—"});
        // A very large C2 still gives a stable loop, but the Euler simulation fails during Build,
        // so one message box appears.
        QTest::newRow("C2 = 12620: the Euler step too large")
            << QStringList({"0.879", "12620", "2504", "1.41", "0.356"}) << true
            << "Замкнутая система устойчива"
            << "Шаг метода Эйлера H = 0.01 с слишком велик для этой системы: max|1 + λH| = "
               "1.141 > 1"
            << QStringList({"∞", "78.57°", "0.004978 с"});
    }
    void specialDesigns() {
        QFETCH(QStringList, coefficients);
        QFETCH(bool, euler_fails);
        QFETCH(QString, verdict);
        QFETCH(QString, note);
        QFETCH(QStringList, margins);
        {
            // While boxes is in scope, message boxes are answered with «Продолжить» and kept in
            // Shown(). The scope closes before the window is checked.
            TBoxAnswerer boxes(QStringLiteral("Продолжить"));
            Build(coefficients);
            QTRY_VERIFY_WITH_TIMEOUT(Shows(coefficients[0].toDouble(), coefficients[2].toDouble()),
                                     WaitMs);
            // Exactly one box when the Euler run fails, and none for the unstable design.
            QCOMPARE(boxes.Shown().size(), euler_fails ? 1 : 0);
        }
        TAnalysisWindow* w = Window();
        QVERIFY(Part<QLabel>(w, "stability_verdict")->text().startsWith(verdict));
        QVERIFY2(Part<QLabel>(w, "euler_note")->text().contains(note),
                 qPrintable(Part<QLabel>(w, "euler_note")->text()));
        // The responses section repeats the same note word for word.
        QCOMPARE(Part<QLabel>(w, "responses_note")->text(), Part<QLabel>(w, "euler_note")->text());
        QCOMPARE(Column(Part<TCopyableTable>(w, "margins_table"), 0), margins);
        // A dash appears in column 0 of the figures exactly when the Euler run fails; column 1
        // never has one.
        QCOMPARE(Column(Part<TCopyableTable>(w, "figures_table"), 0).contains(QStringLiteral("—")),
                 euler_fails);
        QVERIFY(!Column(Part<TCopyableTable>(w, "figures_table"), 1).contains(QStringLiteral("—")));
        if (euler_fails)
            QVERIFY(Part<QLabel>(w, "euler_note")
                        ->text()
                        .startsWith(QStringLiteral("Расчет методом Эйлера прерван: ")));
    }

    // A Build while the window is hidden shows when it is opened again, and
    // a Build whose design fails leaves the last analysis in place.
    void followsBuildsWhileHidden() {
        // The window is hidden, not destroyed. The Build right after it must not change what the
        // window shows until it is opened again.
        Window()->close();
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(7);
        Part<QPushButton>(p_.KB, "Button1")->click();
        QVERIFY(!Shows(0.393, 0.748));
        // Opening takes in the pending analysis at once, so no QTRY is needed here.
        Launcher()->Open();
        QVERIFY(Shows(0.393, 0.748));
        {
            TBoxAnswerer boxes(QStringLiteral("Продолжить"));
            // An "x" in the C3 field makes this Build fail, which one message box reports. The
            // window keeps the regime 7 analysis.
            Build({"0.393", "2.278", "x", "1.05", "0.15"});
            QCOMPARE(boxes.Shown().size(), 1);
        }
        // Waiting for no pending refresh ensures the check below sees the final state, not a
        // refresh still queued.
        QTRY_VERIFY_WITH_TIMEOUT(!Window()->RefreshPending(), WaitMs);
        QVERIFY(Shows(0.393, 0.748));
    }

    // The tables copy to the clipboard with their headings: all of a table,
    // or the cells selected.
    void tablesCopyAsText() {
        // The previous test left regime 7 built, so regime 0 is built again to get the known
        // poles.
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(0);
        Part<QPushButton>(p_.KB, "Button1")->click();
        QTRY_VERIFY_WITH_TIMEOUT(Shows(0.762, 2.83), WaitMs);
        TCopyableTable* poles = Part<TCopyableTable>(Window(), "poles_table");
        // With nothing selected, the copy takes the whole table: a heading row, row labels,
        // tab-separated cells and a newline after each row.
        poles->clearSelection();
        poles->CopyAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("\tRe λ, 1/с\tIm λ, рад/с\tζ\tωn, рад/с\n"
                                "λ1\t-4.487\t-4.498\t0.7063\t6.353\n"
                                "λ2\t-4.487\t4.498\t0.7063\t6.353\n"
                                "λ3\t-0.4172\t0\t1\t0.4172\n"
                                "λ4\t-0.08488\t0\t1\t0.08488\n"));
        // Range (top 2, left 3, bottom 3, right 3) selects λ3 and λ4 in the ωn column. The copy
        // keeps that column's heading and the two row labels.
        poles->setRangeSelected(QTableWidgetSelectionRange(2, 3, 3, 3), true);
        poles->CopyAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("\tωn, рад/с\nλ3\t0.4172\nλ4\t0.08488\n"));
    }

    // The charts work as the main one does: the readout of the grid point
    // under the pointer with every column's value, zoom, and the points as CSV.
    void chartsReadZoomAndExport() {
        TAnalysisWindow* w = Window();
        // Index 3 is the tab holding the responses chart. It must be current for the chart to be
        // exposed and laid out.
        Part<QTabWidget>(w, "sections")->setCurrentIndex(3);
        TPlaneChartView* chart = Part<TPlaneChartView>(w, "responses_chart");
        QVERIFY(QTest::qWaitForWindowExposed(chart, WaitMs));
        QVERIFY(chart->HasData());
        QVERIFY(chart->ContextMenu()->actions().contains(chart->SavePictureAction()));
        // A narrow window around t = 1, so the centre of the plot area falls on the grid point at
        // t = 1.
        chart->ZoomTo(0.995, 1.005, 0.0, 2.0);
        QVERIFY(chart->IsZoomed());
        PITCHAP_WAIT_FOR_CHART(chart);
        // The move event is sent straight to the viewport at the plot centre; no real pointer is
        // involved.
        const QPointF at = chart->chart()->plotArea().center();
        QMouseEvent move(QEvent::MouseMove, at, chart->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart->viewport(), &move);
        QVERIFY(chart->ReadoutVisible());
        QCOMPARE(chart->ReadoutIndex(), 101);
        QVERIFY2(chart->ReadoutText().startsWith(QStringLiteral("t = 1 с\nточное решение = 0.7113\n"
                                                                "метод Эйлера = ")),
                 qPrintable(chart->ReadoutText()));
        chart->ResetZoom();
        QVERIFY(!chart->IsZoomed());

        chart->CopyPoints();
        const QStringList lines =
            QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // A heading plus one line per point. With t stepping by 0.01 (the CSV's second data line
        // is t = 0.01), lines[101] is t = 1 and matches the readout's 0.7113.
        QCOMPARE(lines.size(), 10001 + 1);
        QCOMPARE(lines[0],
                 QStringLiteral("t,точное решение,метод Эйлера,Эйлер − точное (правая ось)"));
        // At t = 0 the difference column is left empty.
        QCOMPARE(lines[1], QStringLiteral("0,0,0.0174532925199433,"));
        QVERIFY(lines[101].startsWith(QStringLiteral("1,0.71132414932685")));
    }

    // The regimes' sections: eight responses with a legend, and the 8 × 8
    // table with its worrying cells marked.
    void regimesAndCrossTable() {
        TAnalysisWindow* w = Window();
        // The tab is found through the table's parent widget, so the test does not depend on the
        // tab's position.
        Part<QTabWidget>(w, "sections")
            ->setCurrentIndex(
                Part<QTabWidget>(w, "sections")
                    ->indexOf(Part<TCopyableTable>(w, "overshoot_table")->parentWidget()));
        QVERIFY(w->CrossTable() != nullptr);
        QVERIFY(Part<TPlaneChartView>(w, "regimes_chart")->chart()->legend()->isVisible());
        // The first of the eight responses is regime 0, and its name carries that regime's height
        // and speed.
        QCOMPARE(SeriesNames(Part<TPlaneChartView>(w, "regimes_chart")).first(),
                 QStringLiteral("0: H=0,4км, V=88.89м/c"));
        TCopyableTable* overshoot = Part<TCopyableTable>(w, "overshoot_table");
        TCopyableTable* settling = Part<TCopyableTable>(w, "settling_table");
        // Regime 0's own design flown in regime 0: Build's figures.
        QCOMPARE(overshoot->item(0, 0)->text(), QStringLiteral("5.094"));
        QCOMPARE(settling->item(0, 0)->text(), QStringLiteral("10.47"));
        QVERIFY(!overshoot->CellMarked(0, 0));
        // Regime 3's design in regime 7 overshoots by more than 10 %.
        QCOMPARE(overshoot->item(3, 7)->text(), QStringLiteral("11.03"));
        // 11.03 is above the 10 % limit, so this overshoot cell is marked; the settling table
        // marks the same cell.
        QVERIFY(overshoot->CellMarked(3, 7));
        QVERIFY(settling->CellMarked(3, 7));
        int marked = 0;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                marked += overshoot->CellMarked(i, j) ? 1 : 0;
        // Of all 64 overshoot cells, only (3, 7) is marked.
        QCOMPARE(marked, 1);
    }

    // A change of the system locale reaches the open window: its tables,
    // notes, the names of the charts' marks and the charts' exports are
    // written again under the new decimal separator, without a new Build.
    void followsALocaleChange() {
        // Regime 0 is built again so that the texts checked below are known.
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(0);
        Part<QPushButton>(p_.KB, "Button1")->click();
        QTRY_VERIFY_WITH_TIMEOUT(Shows(0.762, 2.83), WaitMs);
        TAnalysisWindow* w = Window();
        Part<QTabWidget>(w, "sections")
            ->setCurrentIndex(
                Part<QTabWidget>(w, "sections")
                    ->indexOf(Part<TCopyableTable>(w, "overshoot_table")->parentWidget()));
        QVERIFY(w->CrossTable() != nullptr);
        const TPlaneChartView* responses = Part<TPlaneChartView>(w, "responses_chart");
        const auto csv_line = [responses](int i) {
            return QString::fromStdString(responses->Csv()).split(QStringLiteral("\r\n")).value(i);
        };
        // With a dot decimal separator, fields are separated by commas.
        QVERIFY2(csv_line(2).startsWith(QStringLiteral("0.01,")), qPrintable(csv_line(2)));

        // With a comma decimal separator, the CSV separates its fields with semicolons, as the
        // check below shows.
        PITCHAP_SWITCH_LOCALE_TO((TFormatSettings{',', ' '}));
        // The same digits with commas, rewritten without a new Build.
        QCOMPARE(Column(Part<TCopyableTable>(w, "figures_table"), 0),
                 QStringList({"1,051", "9,35 с", "5,094 %", "2,54 с", "4,57 с", "10,47 с",
                              "23,01 с", "1"}));
        QVERIFY(Part<QLabel>(w, "euler_note")->text().contains(QStringLiteral(": 0,008815.")));
        QCOMPARE(Column(Part<TCopyableTable>(w, "margins_table"), 0),
                 QStringList({"∞", "81,29°", "0,1506 с"}));
        // The names of the phase chart's marks are rewritten too.
        QVERIFY(SeriesNames(Part<TPlaneChartView>(w, "phase_chart"))
                    .join('|')
                    .contains(QStringLiteral("запас по фазе 81,29°")));
        QCOMPARE(Part<TCopyableTable>(w, "overshoot_table")->item(0, 0)->text(),
                 QStringLiteral("5,094"));
        QVERIFY2(csv_line(2).startsWith(QStringLiteral("0,01;")), qPrintable(csv_line(2)));

        // Switching back restores dot decimals everywhere, and commas between CSV fields.
        PITCHAP_SWITCH_LOCALE_TO((TFormatSettings{'.', ','}));
        QCOMPARE(Column(Part<TCopyableTable>(w, "margins_table"), 0),
                 QStringList({"∞", "81.29°", "0.1506 с"}));
        QVERIFY2(csv_line(2).startsWith(QStringLiteral("0.01,")), qPrintable(csv_line(2)));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::AnalysisWindowTest)
#include "analysis_window_test.moc"
