// SPDX-License-Identifier: GPL-3.0-or-later
// The window's four commands: regime preset, Build, Save and what each
// leaves changed when it fails; errors reach the user through the error report.
#include "core/files/report_file.h"
#include "core/files/sample_store.h"
#include "core/model/errors.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/text/number_text.h"
#include "reference_files.h"
#include "window_test_support.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScreen>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

// Drives one started main window, shared by every slot, through its named parts. The tests set the
// regime selector and the nine edit fields, click Button1 (Build) and Button2 (Save), then inspect
// the fields, the chart's line series and the store's KS2->Teta samples. Expected numbers come
// from calling TController().CalcParam and SimulateStepResponse directly with the same
// coefficients, while saved files are compared with reference files. Error paths run under a
// TBoxAnswerer that answers with "Продолжить" and checks that exactly one report appeared. State
// carries from slot to slot, so declaration order matters, and init resets the locale to Dot
// before every slot.
Q_DECLARE_METATYPE(pitchap::TFormatSettings)

namespace pitchap::testing {
namespace {

// The two formats the tests run under, named by their decimal separator. They are passed to
// FloatToStr, PITCHAP_SWITCH_LOCALE_TO and the reference comparisons.
const TFormatSettings Dot{'.', ','};
const TFormatSettings Comma{',', ' '};

// Formats with the core's own FloatToStr, so an expected field text matches what the window
// writes, character for character.
QString Text(double value, const TFormatSettings& format = Dot) {
    return QString::fromStdString(FloatToStr(value, format));
}

// A decimal written with the given separator.
QString Decimal(const char* text, const TFormatSettings& format) {
    // The table literals are written with dots. Every '.' is swapped for the format's separator,
    // e.g. "15.45" under Comma becomes "15,45".
    return QString::fromLatin1(text).replace(QLatin1Char('.'),
                                             QLatin1Char(format.DecimalSeparator));
}

// Repeats a Build outside the window: CalcParam derives mu, iv, nu and Tnu from the five
// coefficients, then SimulateStepResponse fills a fresh sample array with the same inputs. The
// result is the reference for the store's samples.
std::unique_ptr<TSampleArray> Simulate(const std::array<double, 5>& C) {
    double c1 = C[0], c2 = C[1], c3 = C[2], c4 = C[3], c5 = C[4];
    double mu = 0, iv = 0, nu = 0, Tnu = 0;
    TController().CalcParam(c1, c2, c3, c4, c5, mu, iv, nu, Tnu);
    auto Teta = std::make_unique<TSampleArray>();
    SimulateStepResponse(c1, c2, c3, c4, c5, mu, iv, nu, *Teta);
    return Teta;
}

// Bit for bit, so that NaN equals NaN.
bool Same(double x, double y) {
    // Stricter than ==: NaN matches NaN, but 0.0 and -0.0 differ, because their bits differ.
    return std::memcmp(&x, &y, sizeof x) == 0;
}

bool SameSamples(const TSampleArray& a, const TSampleArray& b) {
    // The four-iterator std::equal also returns false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), Same);
}

// Both coordinates of each point are compared bit for bit, in order, and lengths must match.
bool SamePoints(const QList<QPointF>& a, const QList<QPointF>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](QPointF p, QPointF q) {
        return Same(p.x(), q.x()) && Same(p.y(), q.y());
    });
}

// Taking the points before and after a command shows whether that command redrew the chart.
QList<QPointF> Points(const TBorder* KB) {
    return Part<TLineSeries>(KB, "Chart1LineSeries1")->points();
}

class CommandsTest : public QObject {
    Q_OBJECT

private:
    // One program for all slots, so fields, selector, chart and store keep whatever the previous
    // slot left.
    TStartedProgram p_;

    // Edit1 to Edit5 hold C1 to C5, and Edit6 to Edit9 hold mu, iv, nu and Tnu, in the order build
    // compares them. The parts are looked up again on each call.
    QList<QLineEdit*> Fields() const {
        return Parts<QLineEdit>(p_.KB, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
                                        "Edit7", "Edit8", "Edit9"});
    }
    QStringList FieldTexts() const {
        QStringList texts;
        for (QLineEdit* field : Fields())
            texts << field->text();
        return texts;
    }
    // Writes Edit1 to Edit5 with Dot formatting, so it matches what the window accepts only while
    // the Dot locale from init is in force.
    void SetCoefficients(const std::array<double, 5>& C) {
        for (int i = 0; i < 5; ++i)
            Fields()[i]->setText(Text(C[static_cast<std::size_t>(i)]));
    }
    // Stepping through -1 makes the later set a real change even when the same index is already
    // current, so the preset is applied again.
    void PickRegime(int index) {
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(-1);
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(index);
    }
    // A real mouse click, so the button reacts as it would to the user.
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static QString ErrorText(const std::exception& error) {
        return QString::fromUtf8(error.what());
    }

    // The message of the error that writing raises, as the core gives it.
    template <class Write> static QString InOutErrorOf(Write write) {
        // Runs the core's writer directly, so the expected message is whatever that path really
        // yields. It returns an empty string if nothing is thrown, and other exception types pass
        // through.
        try {
            write();
        } catch (const EInOutError& error) {
            return ErrorText(error);
        }
        return {};
    }

private slots:
    // Starts the program once; every later slot works on this same window.
    void initTestCase() { QVERIFY(StartWithMainWindow(p_)); }
    // Resets the separator before each slot, so a slot that switched to Comma does not leak into
    // the next.
    void init() { PITCHAP_SWITCH_LOCALE_TO(Dot); }

    // Runs first, while the store holds no simulation yet.
    void saveBeforeAnyBuild() {
        // Save writes 123.txt and 456.txt into the home folder that this object provides for the
        // duration of the slot.
        TTemporaryHome home;
        // Item 2 supplies c1 = 0.655 … c5 = 0.275, the values expected in the report.
        PickRegime(2);
        Click(Part<QPushButton>(p_.KB, "Button2"));
        // The report holds the coefficients and the empty ratio fields' zeros,
        // the points file 10000 zeros.
        QCOMPARE(FileBytes(home.File("123.txt")).value_or(QByteArray()),
                 QByteArray("Коэффициенты линейной модели ЛА:\r\nc1 = 0.655\r\nc2 = 13.75\r\n"
                            "c3 = 3.73\r\nc4 = 0.872\r\nc5 = 0.275\r\nПередаточные числа АП:\r\n"
                            "muv = 0\r\niv = 0\r\nnuv = 0\r\nTnu = 0\r\n"));
        // One line per sample, numbered from 1: "1    0", "2    0", and so on up to
        // TSampleArray::Count.
        QByteArray zeros("Точки графика:\r\n");
        for (int k = 1; k <= TSampleArray::Count; ++k)
            zeros += QByteArray::number(k) + "    0\r\n";
        QCOMPARE(FileBytes(home.File("456.txt")).value_or(QByteArray()), zeros);
    }

    // A pick fills C1 … C5 and nothing else.
    void regimePreset_data() {
        // Eight items under each of two formats gives sixteen rows.
        QTest::addColumn<int>("index");
        QTest::addColumn<TFormatSettings>("format");
        QTest::addColumn<QStringList>("decimals");
        // Row i holds the expected C1 to C5 for selector item i, written with dots.
        const char* const table[8][5] = {
            {"0.762", "15.45", "2.83", "0.841", "0.309"},
            {"0.715", "14.51", "2.49", "1.32", "0.29"},
            {"0.655", "13.75", "3.73", "0.872", "0.275"},
            {"0.879", "31.55", "6.26", "1.41", "0.356"},
            {"0.502", "10.05", "3.31", "0.812", "0.201"},
            {"0.549", "12.25", "3.86", "0.86", "0.22"},
            {"0.502", "2.645", "1.22", "0.801", "0.192"},
            {"0.393", "2.278", "0.748", "1.05", "0.15"},
        };
        for (const auto& [format, tag] : {std::pair{Dot, "point"}, std::pair{Comma, "comma"}}) {
            for (int i = 0; i < 8; ++i) {
                QStringList decimals;
                for (const char* decimal : table[i])
                    decimals << Decimal(decimal, format);
                // Rows are tagged like "comma, item 3". For that row the decimals are "0,879",
                // "31,55", "6,26", "1,41", "0,356".
                QTest::addRow("%s, item %d", tag, i) << i << format << decimals;
            }
        }
    }
    void regimePreset() {
        QFETCH(int, index);
        QFETCH(TFormatSettings, format);
        QFETCH(QStringList, decimals);
        PITCHAP_SWITCH_LOCALE_TO(format);
        // Clearing first makes the later pick a change, and "kept" marks every field so any field
        // a pick touches can be spotted.
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(-1);
        for (QLineEdit* field : Fields())
            field->setText(QStringLiteral("kept"));
        // Taken before the pick, to prove that a pick does not redraw.
        const QList<QPointF> points = Points(p_.KB);

        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(index);

        QCOMPARE(FieldTexts().mid(0, 5), decimals);
        // The four ratio fields must still read "kept".
        QCOMPARE(FieldTexts().mid(5), QStringList(4, QStringLiteral("kept")));
        QVERIFY(SamePoints(Points(p_.KB), points));
        const QComboBox* regimes = Part<QComboBox>(p_.KB, "ComboBox1");
        QCOMPARE(regimes->currentIndex(), index);
        // The visible text is that of the picked item, not leftover edit text.
        QCOMPARE(regimes->currentText(), regimes->itemText(index));
    }

    // Text of the user's own in the selector selects no regime.
    void typedSelectorTextChangesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("start of another item") << "H=1";
        QTest::newRow("another item's text") << "H=0,4км, V=50м/c";
        QTest::newRow("no item's text") << "abc";
    }
    void typedSelectorTextChangesNothing() {
        QFETCH(QString, typed);
        PickRegime(2);
        for (QLineEdit* field : Fields())
            field->setText(QStringLiteral("kept"));
        // The selector's editable line: typing here must not behave like a pick, even when the
        // text equals an item's text exactly.
        QLineEdit* box = Part<QComboBox>(p_.KB, "ComboBox1")->lineEdit();
        box->setFocus();
        // Selecting all makes the typed text replace the current item's text instead of being
        // appended to it.
        box->selectAll();
        TypeText(box, typed);
        QCOMPARE(FieldTexts(), QStringList(9, QStringLiteral("kept")));
    }

    // Build shows the ratios and draws the response; a second Build replaces
    // the points.
    void build() {
        // The same values as selector item 0.
        const std::array<double, 5> C{0.762, 15.45, 2.83, 0.841, 0.309};
        PickRegime(0);
        // Marking the ratio fields proves that Build overwrites them.
        for (QLineEdit* field : Fields().mid(5))
            field->setText(QStringLiteral("typed"));
        Click(Part<QPushButton>(p_.KB, "Button1"));
        // A second Build: the checks below, including exactly 10000 points, show that it replaced
        // the first Build's points rather than adding to them.
        Click(Part<QPushButton>(p_.KB, "Button1"));

        double c[5] = {C[0], C[1], C[2], C[3], C[4]};
        double mu = 0, iv = 0, nu = 0, Tnu = 0;
        // The expected ratios, computed by the core from the same coefficients.
        TController().CalcParam(c[0], c[1], c[2], c[3], c[4], mu, iv, nu, Tnu);
        QCOMPARE(FieldTexts().mid(5), QStringList({Text(mu), Text(iv), Text(nu), Text(Tnu)}));

        const auto Teta = Simulate(C);
        QVERIFY(SameSamples(p_.KS2->Teta, *Teta));
        const QList<QPointF> points = Points(p_.KB);
        QCOMPARE(points.size(), 10000);
        // Point J-1 lies at x = (J-1)·0.01 and y = Teta[J], so J = 1 gives x = 0 and J = 10000
        // gives x = 99.99. Teta is indexed from 1.
        for (int J = 1; J <= 10000; ++J) {
            const QPointF expected(static_cast<double>(J - 1) * 0.01, (*Teta)[J]);
            QVERIFY2(SamePoints({points[J - 1]}, {expected}), qPrintable(QString::number(J)));
        }

        // The axes scale to the data.
        const auto [low, high] = std::minmax_element(Teta->begin(), Teta->end());
        const QValueAxis* h_axis = Part<QValueAxis>(p_.KB, "Chart1LeftAxis");
        const QValueAxis* t_axis = Part<QValueAxis>(p_.KB, "Chart1BottomAxis");
        QVERIFY(h_axis->min() <= *low && *high <= h_axis->max());
        QVERIFY(t_axis->min() <= 0.0);
        QVERIFY(t_axis->max() >= 9999 * 0.01);
        // The vertical range may pad the data, but to less than twice the data's spread.
        QVERIFY(h_axis->max() - h_axis->min() < 2 * (*high - *low));
    }

    // A failed Build leaves fields, chart and store as they were, and the
    // window goes on working after "Продолжить".
    void buildFailure_data() {
        // field is a 0-based index into Fields: 2 is C3, 0 is C1 and 4 is C5.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("C3 not a number") << 2 << "abc"
                                         << "\"abc\" is an invalid float";
        QTest::newRow("C1 empty") << 0 << ""
                                  << "\"\" is an invalid float";
        // A comma is not the decimal separator under the Dot locale set by init, so this text
        // fails to parse.
        QTest::newRow("C5 with the other separator") << 4 << "0,309"
                                                     << "\"0,309\" is an invalid float";
        // "0" parses, so the failure comes from the ratio design rather than from parsing.
        QTest::newRow("design fails") << 2 << "0"
                                      << "Floating point division by zero";
    }
    void buildFailure() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        PickRegime(1);
        // A successful Build first, so that the fields, chart and store hold data whose survival
        // can be checked.
        Click(Part<QPushButton>(p_.KB, "Button1"));
        Fields()[field]->setText(text);
        const QStringList fields = FieldTexts();
        const QList<QPointF> points = Points(p_.KB);
        // A copy of the store's samples from before the failing click.
        const auto Teta = std::make_unique<TSampleArray>(p_.KS2->Teta);
        {
            // The answerer is scoped so that the following Build runs without it.
            TBoxAnswerer boxes(QStringLiteral("Продолжить"));
            Click(Part<QPushButton>(p_.KB, "Button1"));
            PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, message);
        }
        QCOMPARE(FieldTexts(), fields);
        QVERIFY(SamePoints(Points(p_.KB), points));
        QVERIFY(SameSamples(p_.KS2->Teta, *Teta));

        // A new Build must succeed and leave exactly item 3's response in the store.
        PickRegime(3);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        QVERIFY(SameSamples(p_.KS2->Teta, *Simulate({0.879, 31.55, 6.26, 1.41, 0.356})));
    }

    // A field's text is shown as typed, never read as markup; a long pasted
    // text is shortened in the middle, so the report fits on the screen.
    void errorReportShowsFieldTextPlainWithinTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortened");
        // If the report read this as rich text, the tags would vanish from the shown message.
        QTest::newRow("markup") << QStringLiteral("<h1>x</h1><font color=red>y</font>") << false;
        // 16000 repeats of "word " give 80000 characters.
        QTest::newRow("long pasted text with blanks")
            << QStringLiteral("word ").repeated(16000) << true;
    }
    void errorReportShowsFieldTextPlainWithinTheScreen() {
        QFETCH(QString, text);
        QFETCH(bool, shortened);
        PickRegime(0);
        Part<QLineEdit>(p_.KB, "Edit1")->setText(text);
        const QString message =
            "\"" + Part<QLineEdit>(p_.KB, "Edit1")->text() + "\" is an invalid float";
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        Click(Part<QPushButton>(p_.KB, "Button1"));
        // A shortened message keeps its first 150 and last 150 characters, joined by one ellipsis
        // character.
        PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, shortened ? message.left(150) + QStringLiteral("…") +
                                                               message.right(150)
                                                         : message);
        QCOMPARE(boxes.Shown().first().format, Qt::PlainText);
        // The report's frame must fit within the primary screen's available height.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(boxes.Shown().first().frame.height() <= screen.height(),
                 qPrintable(QString::number(boxes.Shown().first().frame.height())));
    }

    // The simulation fails part-way: the store holds the new samples up to
    // the failing step and the previous ones after it; chart and ratios stay.
    void buildFailsInSimulation() {
        // Item 4 builds first, so the store holds its response before the failing Build.
        PickRegime(4);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        // Coefficients that pass CalcParam but make SimulateStepResponse raise EMathError part-way
        // through.
        const std::array<double, 5> C{-2.2, 0.3, -2.7, -0.1, -2.9};
        SetCoefficients(C);
        const QStringList fields = FieldTexts();
        const QList<QPointF> points = Points(p_.KB);

        // This starts as a copy of the current store, and the core simulation overwrites it in
        // place until it throws. The result is the mixed array the window should leave behind.
        auto expected = std::make_unique<TSampleArray>(p_.KS2->Teta);
        QString message;
        try {
            double c[5] = {C[0], C[1], C[2], C[3], C[4]};
            double mu = 0, iv = 0, nu = 0, Tnu = 0;
            TController().CalcParam(c[0], c[1], c[2], c[3], c[4], mu, iv, nu, Tnu);
            SimulateStepResponse(c[0], c[1], c[2], c[3], c[4], mu, iv, nu, *expected);
        } catch (const EMathError& error) {
            message = ErrorText(error);
        }
        // Checks the premise: if the core simulation did not fail, the rest of the test would
        // prove nothing.
        QVERIFY(!message.isEmpty());
        {
            TBoxAnswerer boxes(QStringLiteral("Продолжить"));
            Click(Part<QPushButton>(p_.KB, "Button1"));
            PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, message);
        }
        QCOMPARE(FieldTexts(), fields);
        QVERIFY(SamePoints(Points(p_.KB), points));
        QVERIFY(SameSamples(p_.KS2->Teta, *expected));
        // The store no longer equals item 4's response, so the new samples were partly written.
        QVERIFY(!SameSamples(p_.KS2->Teta, *Simulate({0.502, 10.05, 3.31, 0.812, 0.201})));
    }

    // Responses the axes cannot simply span: NaN everywhere, or huge values.
    // Build completes, the chart takes every point and paints.
    void buildWithExtremeResponse_data() {
        QTest::addColumn<QStringList>("coefficients");
        QTest::newRow("NaN coefficient") << QStringList{"nan", "15.45", "2.83", "0.841", "0.309"};
        QTest::newRow("response near 1E299")
            << QStringList{"-2.3048633238093723", "1.8111780213669109", "-0.68560633152481909",
                           "-0.047560402084926068", "-2.8554109834576362"};
    }
    void buildWithExtremeResponse() {
        QFETCH(QStringList, coefficients);
        for (int i = 0; i < 5; ++i)
            Fields()[i]->setText(coefficients[i]);
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        Click(Part<QPushButton>(p_.KB, "Button1"));
        // No report appears: extreme values are not treated as errors.
        QVERIFY(boxes.Shown().isEmpty());
        const QList<QPointF> points = Points(p_.KB);
        QCOMPARE(points.size(), 10000);
        for (int J = 1; J <= 10000; ++J)
            QVERIFY2(Same(points[J - 1].y(), p_.KS2->Teta[J]), qPrintable(QString::number(J)));
        for (QValueAxis* axis : Parts<QValueAxis>(p_.KB, {"Chart1LeftAxis", "Chart1BottomAxis"})) {
            // Both axes must have finite bounds and a non-empty range, even for NaN or huge data.
            QVERIFY(std::isfinite(axis->min()) && std::isfinite(axis->max()));
            QVERIFY(axis->min() < axis->max());
        }
        // grab renders the view; a non-null image means painting finished.
        QVERIFY(!Part<TResponseChartView>(p_.KB, "Chart1")->grab().isNull());
    }

    // Save writes the nine fields as they read and the samples of the last
    // Build, under either decimal separator.
    void save_data() {
        QTest::addColumn<TFormatSettings>("format");
        QTest::newRow("point") << Dot;
        QTest::newRow("comma") << Comma;
    }
    void save() {
        QFETCH(TFormatSettings, format);
        // The separator set here shapes both the file contents and the reference they are compared
        // with.
        PITCHAP_SWITCH_LOCALE_TO(format);
        TTemporaryHome home;
        PickRegime(3);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        Click(Part<QPushButton>(p_.KB, "Button2"));
        // Item 3's reference files in the same format, for the report and for the points.
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("123.txt"), 3, format, TOutputFile::Report);
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("456.txt"), 3, format, TOutputFile::Points);
    }

    // Save writes a ratio that the user typed over the computed one.
    void saveWritesRatioAsTyped() {
        TTemporaryHome home;
        PickRegime(7);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        // Edit7 is iv. The value typed after Build must reach the report in place of the computed
        // one.
        Part<QLineEdit>(p_.KB, "Edit7")->setText(QStringLiteral("5"));
        Click(Part<QPushButton>(p_.KB, "Button2"));
        QByteArray expected = ReferenceBytes(7, Dot, TOutputFile::Report);
        // The iv line of item 7's reference report; it must exist for the replacement to mean
        // anything.
        const qsizetype iv = expected.indexOf("\r\niv = ");
        QVERIFY(iv > 0);
        // Replaces everything from the CRLF before "iv" up to the next '\r' (the search starts
        // past that CRLF), so "\r\niv = <computed>\r\n" becomes "\r\niv = 5\r\n".
        expected.replace(iv, expected.indexOf('\r', iv + 2) - iv, "\r\niv = 5");
        QCOMPARE(FileBytes(home.File("123.txt")).value_or(QByteArray()), expected);
    }

    // A field that is not a number stops Save before any file is opened.
    void saveFieldNotANumber_data() {
        QTest::addColumn<int>("field");
        // One row per field, tagged Edit1 to Edit9.
        for (int i = 0; i < 9; ++i)
            QTest::addRow("Edit%d", i + 1) << i;
    }
    void saveFieldNotANumber() {
        QFETCH(int, field);
        TTemporaryHome home;
        PickRegime(6);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        // A space inside the number makes it invalid under the Dot locale.
        Fields()[field]->setText(QStringLiteral("1 000"));
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        Click(Part<QPushButton>(p_.KB, "Button2"));
        PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, QStringLiteral("\"1 000\" is an invalid float"));
        // The home folder is still empty, so neither file was created.
        QVERIFY(QDir(QString::fromStdString(home.Folder())).isEmpty());
    }

    // The report file cannot be written: the points file is not written either.
    void saveReportFileFault() {
        TTemporaryHome home;
        // A directory named 123.txt makes writing the report file fail.
        QVERIFY(QDir().mkdir(home.File("123.txt")));
        const QString message =
            InOutErrorOf([&] { WriteReportFile(home.Path("123.txt"), {}, Dot); });
        PickRegime(7);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        Click(Part<QPushButton>(p_.KB, "Button2"));
        PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, message);
        // No 456.txt exists, so Save stopped after the report failed.
        QVERIFY(!FileBytes(home.File("456.txt")));
    }

    // The points file cannot be written: the report file is complete.
    void savePointsFileFault() {
        TTemporaryHome home;
        // A directory named 456.txt makes only the points file fail.
        QVERIFY(QDir().mkdir(home.File("456.txt")));
        const QString message =
            InOutErrorOf([&] { WritePointsFile(home.Path("456.txt"), TSampleArray(), Dot); });
        PickRegime(7);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        Click(Part<QPushButton>(p_.KB, "Button2"));
        PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, message);
        // The report file was written in full before the points file failed.
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("123.txt"), 7, Dot, TOutputFile::Report);
    }

    // After a failed Save the window stays usable: once the folder exists,
    // the same Save writes both files.
    void saveAgainAfterTheFolderIsFixed() {
        TTemporaryHome home;
        // A folder path that does not exist yet.
        const QString missing = home.File("not-yet");
        // HOME now points at that missing folder, which Save then tries to write into.
        qputenv("HOME", missing.toLocal8Bit()); // restored with the temporary home
        PickRegime(5);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        {
            TBoxAnswerer boxes(QStringLiteral("Продолжить"));
            Click(Part<QPushButton>(p_.KB, "Button2"));
            // The message shown while the folder is missing.
            PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, QStringLiteral("Invalid filename"));
        }
        // Once the folder exists, the same Save with the same fields must succeed without any
        // report.
        QVERIFY(QDir().mkdir(missing));
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        Click(Part<QPushButton>(p_.KB, "Button2"));
        QVERIFY(boxes.Shown().isEmpty());
        PITCHAP_COMPARE_WITH_REFERENCE(missing + "/123.txt", 5, Dot, TOutputFile::Report);
        PITCHAP_COMPARE_WITH_REFERENCE(missing + "/456.txt", 5, Dot, TOutputFile::Points);
    }
};

} // namespace
} // namespace pitchap::testing

// Builds the test program's entry point for this class through the window test support macro.
PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::CommandsTest)
#include "commands_test.moc"
