// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the user first sees it: every control at its place, the
// texts, fonts and tab order, keys that must run nothing, and the chart.
#include "window_test_support.h"

#include <QAbstractAxis>
#include <QAbstractItemView>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

namespace pitchap::testing {
namespace {

// Each private slot is one QtTest case, run in declaration order on the one program in p_. The
// cases that type keys or change the selection come after the ones that check the state at first
// display. resizeMovesNoControl puts the size back to 664×514 when it ends.
class LayoutTest : public QObject {
    Q_OBJECT

private:
    // Filled once by initTestCase through StartWithMainWindow and shared by every later case, so a
    // change made by one case is still there in the next.
    TStartedProgram p_;

    // Searches only the direct children of p_.KB. A control placed inside another widget, or with
    // a different object name, yields nullptr, which the callers check before they use it.
    QWidget* Control(const QString& name) const {
        return p_.KB->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }

    // The controls other than the labels: place, size and text at start.
    static void AddControlRows() {
        // The column order and types must match the QFETCH calls in firstDisplay, or the fetch
        // fails at run time.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("Edit1") << "Edit1" << QRect(112, 72, 80, 23) << "";
        QTest::newRow("Edit2") << "Edit2" << QRect(112, 104, 80, 23) << "";
        QTest::newRow("Edit3") << "Edit3" << QRect(112, 136, 80, 23) << "";
        QTest::newRow("Edit4") << "Edit4" << QRect(112, 168, 80, 23) << "";
        QTest::newRow("Edit5") << "Edit5" << QRect(112, 200, 80, 23) << "";
        // Unlike Edit1–Edit5, which start empty, the four right-hand fields start with the text
        // "0".
        QTest::newRow("Edit6") << "Edit6" << QRect(504, 72, 112, 23) << "0";
        QTest::newRow("Edit7") << "Edit7" << QRect(504, 104, 112, 23) << "0";
        QTest::newRow("Edit8") << "Edit8" << QRect(504, 136, 112, 23) << "0";
        QTest::newRow("Edit9") << "Edit9" << QRect(504, 168, 112, 23) << "0";
        // This text belongs to the editable selector's line edit, not to an item.
        // windowAtFirstDisplay checks that currentIndex is -1, and regimeItems checks that the
        // text is not in the list.
        QTest::newRow("ComboBox1") << "ComboBox1" << QRect(256, 74, 122, 23) << "Режимы полета";
        // The chart is none of the three types that TextOf knows, so its expected text is the
        // empty string from the fallback.
        QTest::newRow("Chart1") << "Chart1" << QRect(40, 248, 475, 256) << "";
        QTest::newRow("Button1") << "Button1" << QRect(552, 272, 75, 25) << "Построить";
        QTest::newRow("Button2") << "Button2" << QRect(552, 312, 75, 25) << "Сохранить";
        QTest::newRow("Button4") << "Button4" << QRect(552, 352, 75, 25) << "Закрыть";
    }

    // Labels size themselves to their text in their font.
    static void AddLabelRows() {
        // Label rows check the position and not the whole rectangle, because a label's size
        // follows its text and font; labels() checks the size against the font metrics.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("Label5") << "Label5" << QPoint(128, 6)
                                << "Моделирование системы ЛА-АП тангажа с ЖОС" << 21;
        QTest::newRow("Label6") << "Label6" << QPoint(16, 40)
                                << "Параметры линейной модели ЛА:" << 20;
        QTest::newRow("Label7") << "Label7" << QPoint(368, 40)
                                << "Передаточные числа автопилота:" << 20;
        QTest::newRow("Label1") << "Label1" << QPoint(72, 72) << "C1" << 19;
        QTest::newRow("Label12") << "Label12" << QPoint(72, 105) << "C2" << 19;
        QTest::newRow("Label2") << "Label2" << QPoint(72, 138) << "C3" << 19;
        QTest::newRow("Label3") << "Label3" << QPoint(72, 168) << "C4" << 19;
        QTest::newRow("Label4") << "Label4" << QPoint(72, 202) << "C5" << 19;
        QTest::newRow("Label8") << "Label8" << QPoint(442, 74) << "mu  =" << 19;
        QTest::newRow("Label9") << "Label9" << QPoint(442, 104) << "iv    = " << 19;
        QTest::newRow("Label10") << "Label10" << QPoint(442, 136) << "nu   =" << 19;
        QTest::newRow("Label11") << "Label11" << QPoint(442, 168) << "Tnu  =" << 19;
    }

    // Tries the three control types in turn. Anything else, the chart for example, gives an empty
    // QString, so a row for a new type of control needs a branch here.
    QString TextOf(QWidget* control) const {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentText();
        if (auto* button = qobject_cast<QPushButton*>(control))
            return button->text();
        return {};
    }

private slots:
    // If start-up fails, QtTest skips every case below, since they all read p_.
    void initTestCase() { QVERIFY(StartWithMainWindow(p_)); }

    // First: nothing has touched the window yet.
    void firstDisplay_data() { AddControlRows(); }
    void firstDisplay() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QWidget* control = Control(name);
        // On failure QVERIFY returns from the case, so a missing control is never dereferenced
        // below.
        QVERIFY(control != nullptr);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(TextOf(control), text);
        // isVisible is true only if the control and the window holding it are both shown.
        QVERIFY(control->isVisible());
    }

    void windowAtFirstDisplay() {
        QCOMPARE(p_.KB->windowTitle(), QStringLiteral("May, 2018"));
        QCOMPARE(p_.KB->size(), QSize(664, 514));
        QCOMPARE(p_.KB->pos(), QPoint(423, 155));
        // -1 means no regime is chosen, although the line edit already shows its caption.
        QCOMPARE(Part<QComboBox>(p_.KB, "ComboBox1")->currentIndex(), -1);
        // No points before the first Build. enterAndEscapeRunNothing later checks that the count
        // is still 0.
        QCOMPARE(Part<TLineSeries>(p_.KB, "Chart1LineSeries1")->count(), 0);
        const QList<QPushButton*> buttons =
            Parts<QPushButton>(p_.KB, {"Button1", "Button2", "Button4"});
        for (QPushButton* button : buttons) {
            // Neither flag may be set. A default or auto-default button could be pressed by Enter
            // in a field, and enterAndEscapeRunNothing forbids that.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    void labels_data() { AddLabelRows(); }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        // qobject_cast gives nullptr when the child is not a QLabel, so a control of the wrong
        // type fails here in the same way as a missing one.
        auto* label = qobject_cast<QLabel*>(Control(name));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), position);
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pixelSize(), pixelSize);
        // The whole text fits: nothing of a caption is cut off.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
        QVERIFY(label->height() >= label->fontMetrics().height());
    }

    void regimeItems() {
        const QStringList expected{
            "H=0,4км, V=88.89м/c", "H=0,4км, V=86,11м/c", "H=6км, V=100м/c",
            "H=6км, V=133,3м/c",   "H=10км, V=95,83м/c",  "H=10км, V=102,8м/c",
            "H=0,4км, V=63,89м/c", "H=0,4км, V=50м/c",
        };
        QComboBox* combo = Part<QComboBox>(p_.KB, "ComboBox1");
        // The selector must be editable. typedRegimeIsNotAdded relies on this to type into its
        // line edit.
        QVERIFY(combo->isEditable());
        QStringList items;
        // Comparing the full lists checks the count of eight, the order and the exact spelling of
        // each regime.
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, expected);
    }

    // The list drops down as wide as its longest regime name, while the
    // selector keeps its size.
    void regimeListShowsWholeNames() {
        QComboBox* selector = Part<QComboBox>(p_.KB, "ComboBox1");
        selector->showPopup();
        QAbstractItemView* list = selector->view();
        // The popup opens in its own window. Item rectangles are only meaningful after that window
        // is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(list->window(), WaitMs));
        for (int i = 0; i < selector->count(); ++i) {
            const QRect item = list->visualRect(selector->model()->index(i, 0));
            const int text_width = list->fontMetrics().horizontalAdvance(selector->itemText(i));
            // Each item must be at least as wide as its text and must end inside the viewport, so
            // no name is clipped. The failure message gives the item's text.
            QVERIFY2(item.width() >= text_width && list->viewport()->width() >= item.right(),
                     qPrintable(selector->itemText(i)));
        }
        // The popup is strictly wider than the selector, which is what lets the long names fit.
        QVERIFY(list->window()->width() > selector->width());
        selector->hidePopup();
        // After closing, the selector is back at the same rectangle that firstDisplay expects.
        QCOMPARE(selector->geometry(), QRect(256, 74, 122, 23));
    }

    void chart() {
        QChart* chart = Part<TResponseChartView>(p_.KB, "Chart1")->chart();
        QCOMPARE(chart->title(), QStringLiteral("Переходной процесс"));
        QCOMPARE(chart->titleBrush().color(), QColor(Qt::blue));
        QVERIFY(!chart->legend()->isVisible());
        const QList<QAbstractAxis*> axes = chart->axes();
        QCOMPARE(axes.size(), 2);
        // The test expects axes() to list the vertical axis first and the time axis second.
        QCOMPARE(axes[0]->alignment(), Qt::AlignLeft);
        QCOMPARE(axes[0]->titleText(), QStringLiteral("h(t)"));
        QCOMPARE(axes[1]->alignment(), Qt::AlignBottom);
        QCOMPARE(axes[1]->titleText(), QStringLiteral("t, c"));
        QCOMPARE(chart->series().size(), 1);
        QLineSeries* series = Part<TLineSeries>(p_.KB, "Chart1LineSeries1");
        // Compares pointers. The chart's only series must be the same object found by the name
        // Chart1LineSeries1.
        QCOMPARE(chart->series().first(), series);
        QCOMPARE(series->name(), QStringLiteral("Переходной процесс"));
        QCOMPARE(series->pen().color(), QColor(Qt::red));
        QVERIFY(!series->pointsVisible());
        // The series is attached to both axes, so its points are plotted against them.
        QCOMPARE(series->attachedAxes().size(), 2);
    }

    // Tab visits Build, C1 … C5, mu … Tnu, Save, Close, the selector, and
    // then Build again.
    void tabOrder() {
        p_.KB->activateWindow();
        // Tab moves focus only inside the active window, so the case waits until activation
        // completes.
        QVERIFY(QTest::qWaitForWindowActive(p_.KB, WaitMs));
        const QList<QWidget*> order{
            Part<QPushButton>(p_.KB, "Button1"), Part<QLineEdit>(p_.KB, "Edit1"),
            Part<QLineEdit>(p_.KB, "Edit2"),     Part<QLineEdit>(p_.KB, "Edit3"),
            Part<QLineEdit>(p_.KB, "Edit4"),     Part<QLineEdit>(p_.KB, "Edit5"),
            Part<QLineEdit>(p_.KB, "Edit6"),     Part<QLineEdit>(p_.KB, "Edit7"),
            Part<QLineEdit>(p_.KB, "Edit8"),     Part<QLineEdit>(p_.KB, "Edit9"),
            Part<QPushButton>(p_.KB, "Button2"), Part<QPushButton>(p_.KB, "Button4"),
            Part<QComboBox>(p_.KB, "ComboBox1"), Part<QPushButton>(p_.KB, "Button1")};
        // order[0] is the starting point, so the loop sends 13 Tabs for 14 entries. The final
        // Button1 entry checks the wrap-around.
        Part<QPushButton>(p_.KB, "Button1")->setFocus();
        for (int i = 1; i < order.size(); ++i) {
            // The key goes to whatever has focus now, just as a real Tab press would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(order[i]->hasFocus(),
                     qPrintable(QStringLiteral("step %1 focused %2")
                                    .arg(i)
                                    .arg(QApplication::focusWidget()->objectName())));
        }
    }

    // Enter in a field and Escape run no command, even with valid
    // coefficients that Build would accept.
    void enterAndEscapeRunNothing() {
        TTemporaryHome home;
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        // Picking regime 0 fills the fields with valid coefficients. Edit6 keeps "0", which
        // changes only when a Build runs.
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(0);
        const QList<QLineEdit*> fields =
            Parts<QLineEdit>(p_.KB, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
                                     "Edit8", "Edit9"});
        for (QLineEdit* field : fields) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            // Key_Return is the main keyboard key and Key_Enter is the keypad key; each could be
            // bound separately.
            QTest::keyClick(field, Qt::Key_Enter);
            QTest::keyClick(field, Qt::Key_Escape);
        }
        // Escape is also sent to p_.KB itself, not only to the fields.
        QTest::keyClick(p_.KB, Qt::Key_Escape);
        // Lets any queued handling of the keys run before the checks below.
        QCoreApplication::processEvents();
        QCOMPARE(Part<QLineEdit>(p_.KB, "Edit6")->text(), QStringLiteral("0"));
        QCOMPARE(Part<TLineSeries>(p_.KB, "Chart1LineSeries1")->count(), 0);
        // No report file appeared in the temporary home, so no Save ran.
        QVERIFY(!FileBytes(home.File("123.txt")));
        QVERIFY(boxes.Shown().isEmpty());
        // Escape did not end the event loop or close the window.
        QVERIFY(!TApplication::Instance()->Terminated());
        QVERIFY(p_.KB->isVisible());
    }

    // Text typed into the selector never becomes an item.
    void typedRegimeIsNotAdded() {
        QComboBox* combo = Part<QComboBox>(p_.KB, "ComboBox1");
        combo->setFocus();
        // Selecting all first makes the typed text replace the caption instead of being added to
        // it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("H=1km"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // The count is still the eight regimes that regimeItems lists.
        QCOMPARE(combo->count(), 8);
    }

    void resizeMovesNoControl_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(1000, 800);
        QTest::newRow("smaller") << QSize(300, 200);
    }
    void resizeMovesNoControl() {
        QFETCH(QSize, size);
        QList<QRect> before;
        const QList<QWidget*> controls =
            p_.KB->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls)
            before << control->geometry();
        p_.KB->resize(size);
        QCoreApplication::processEvents();
        for (qsizetype i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
        // Puts back the size that windowAtFirstDisplay expects.
        p_.KB->resize(664, 514);
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::LayoutTest)
#include "layout_test.moc"
