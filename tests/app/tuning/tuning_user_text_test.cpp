// SPDX-License-Identifier: GPL-3.0-or-later
// Text from the user and from the settings in the tuning window: stored
// designs' names and the fields' texts show as they are wherever they
// appear (the list, the comparison table, the charts' legends, the
// messages), never read as markup, so that an image tag naming /dev/zero
// loads nothing; and a name of any length is cut to its limit, so that the
// window opens at once.
#include "app/chart/plane_chart_view.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/stored_designs_panel.h"
#include "app/tuning/tuning_chart_tabs.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/user_text.h"
#include "tuning/tuning_settings_support.h"
#include "tuning/tuning_window_parts.h"
#include "window_test_support.h"

#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTextDocument>

#include <memory>

namespace pitchap::testing {
namespace {

const QString ImageOfZeros = QStringLiteral("<img src=/dev/zero>");
const QString Bold = QStringLiteral("<b>x</b>");
const QString LinkAndBlanks = QStringLiteral("a  &amp;  <a href=\"x\">b</a>");

// What a label shows: its text as it is, or what that text says as rich
// text where the label reads it so (as QLabel does with Qt::AutoText).
QString Shown(const QLabel* label) {
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// What the legends of the window's charts say: a legend reads its labels
// as rich text.
QStringList LegendTexts(const TTuningWindow& w) {
    QStringList texts;
    for (TPlaneChartView* view : ChartTabs(w)->Charts())
        for (const QLegendMarker* marker : view->chart()->legend()->markers())
            if (!marker->label().isEmpty()) {
                QTextDocument document;
                document.setHtml(marker->label());
                texts << document.toPlainText();
            }
    return texts;
}

// A line of the stored designs' text in the settings: the name, then C1 …
// C5, mu, iv, nu of a design near regime 0's.
QString StoredLine(const QString& name, double mu) {
    return name + QStringLiteral("\t0.762\t15.45\t2.83\t0.841\t0.309\t%1\t7.9\t0.6\n").arg(mu);
}

class TuningUserTextTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;
    TDesign designed_;
    std::unique_ptr<TSettingsFolder> settings_folder_;

    // The stored designs' text in the user's settings, as a file may hold it.
    static void WriteStoredDesigns(const QString& text) {
        QSettings settings(QStringLiteral("pitchap"), QStringLiteral("pitchap"));
        settings.setValue(QStringLiteral("tuning/stored_designs"), text);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    // A new tuning window on regime 0's Build, in front, with every chart
    // drawn and laid out (the legends too).
    std::unique_ptr<TTuningWindow> OpenWindow() {
        auto w = std::make_unique<TTuningWindow>();
        w->SetDesign(designed_);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get(), WaitMs))
            return nullptr;
        DrawEverything(*w);
        return w;
    }

    static void DrawEverything(TTuningWindow& w) {
        w.Flush();
        ChartTabs(w)->ShowEveryTab();
        for (int tab = 0; tab < ChartTabWidget(w)->count(); ++tab) {
            ChartTabWidget(w)->setCurrentIndex(tab);
            for (int side = 0; side < TableTabWidget(w)->count(); ++side)
                TableTabWidget(w)->setCurrentIndex(side);
            w.grab();
        }
        for (TPlaneChartView* view : ChartTabs(w)->Charts())
            view->grab();
    }

private slots:
    void initTestCase() { QVERIFY(StartWithRegimeZeroTuned(p_, designed_)); }

    // Each case its own settings, in a folder of its own.
    void init() { settings_folder_ = std::make_unique<TSettingsFolder>(); }

    // Names that look like markup, read from the settings and given in the
    // list: the list, the comparison table, every legend and the message
    // show them as they are.
    void namesShowAsTheyAre() {
        WriteStoredDesigns(StoredLine(ImageOfZeros, 2.0) + StoredLine(Bold, 2.5) +
                           StoredLine(LinkAndBlanks, 3.0));
        const std::unique_ptr<TTuningWindow> w = OpenWindow();
        QVERIFY(w != nullptr);
        TStoredDesignsPanel* stored = StoredDesigns(*w);
        const QStringList names = {ImageOfZeros, Bold, LinkAndBlanks};
        QCOMPARE(stored->List()->count(), 3);
        const QStringList legends = LegendTexts(*w);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(stored->List()->item(i)->text(), names[i]);
            QCOMPARE(stored->Table()->horizontalHeaderItem(3 + i)->text(), names[i]);
            QVERIFY2(legends.contains(names[i]),
                     qPrintable(names[i] + QStringLiteral(" not in ") + legends.join('|')));
        }

        stored->List()->item(1)->setText(QStringLiteral("<i>y</i>"));
        DrawEverything(*w);
        QVERIFY(LegendTexts(*w).contains(QStringLiteral("<i>y</i>")));
        QVERIFY(
            stored->Remember({Bold.toStdString(), {0.762, 15.45, 2.83, 0.841, 0.309, 1, 8, 1}}));
        QVERIFY2(Shown(stored->Message()).contains(QStringLiteral("«<b>x</b>»")),
                 qPrintable(Shown(stored->Message())));
        DrawEverything(*w);
        QVERIFY2(LegendTexts(*w).contains(Bold),
                 qPrintable(LegendTexts(*w).join(QLatin1Char(0x7c))));
    }

    // Field texts that look like markup are quoted as they are in the
    // messages beside the fields; every label of the window shows plain
    // text.
    void fieldTextsShowAsTheyAre() {
        const std::unique_ptr<TTuningWindow> w = OpenWindow();
        QVERIFY(w != nullptr);
        for (const QString& text : {ImageOfZeros, Bold, LinkAndBlanks}) {
            QLineEdit* mu = RatioRows(*w)->Field(TGearRatio::Mu);
            mu->setText(text);
            emit mu->editingFinished();
            QVERIFY2(Shown(RatioRows(*w)->Message(TGearRatio::Mu))
                         .contains(QStringLiteral("«%1»").arg(text)),
                     qPrintable(Shown(RatioRows(*w)->Message(TGearRatio::Mu))));
            QLineEdit* limit = RequirementsPanel(*w)->Field(TRequirement::Overshoot);
            limit->setText(text);
            emit limit->editingFinished();
            const QLabel* message = RequirementsPanel(*w)->Message(TRequirement::Overshoot);
            QVERIFY2(Shown(message).contains(QStringLiteral("«%1»").arg(text)),
                     qPrintable(Shown(message)));
            DrawEverything(*w);
        }
        for (const QLabel* label : w->findChildren<QLabel*>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
    }

    // A name of 200 000 characters in the settings: the window opens with
    // it cut to the names' limit, and the legends show its ends; a rename
    // of any length is cut the same way, and so is a long field text in its
    // message.
    void longNamesAreCut() {
        const QString huge(200'000, QLatin1Char('n'));
        WriteStoredDesigns(StoredLine(huge + QStringLiteral("end"), 2.0));
        const std::unique_ptr<TTuningWindow> w = OpenWindow();
        QVERIFY(w != nullptr);
        TStoredDesignsPanel* stored = StoredDesigns(*w);
        const qsizetype limit = static_cast<qsizetype>(TStoredDesigns::NameMaxLength);
        QCOMPARE(stored->List()->item(0)->text(), huge.left(limit));
        QCOMPARE(w->ComparedDesigns().front().name, huge.left(limit));
        QVERIFY(LegendTexts(*w).contains(ElidedText(huge.left(limit), ShownNameLength)));
        for (const QString& text : LegendTexts(*w))
            QVERIFY2(text.size() <= ShownNameLength + 1, qPrintable(text));

        stored->List()->item(0)->setText(QString(250'000, QChar(0x0436)) + QStringLiteral("ж"));
        QCOMPARE(stored->List()->item(0)->text(), QString(limit, QChar(0x0436)));
        QCOMPARE(w->ComparedDesigns().front().name, QString(limit, QChar(0x0436)));
        DrawEverything(*w);

        QLineEdit* mu = RatioRows(*w)->Field(TGearRatio::Mu);
        mu->setText(huge);
        emit mu->editingFinished();
        QVERIFY(RatioRows(*w)->Message(TGearRatio::Mu)->text().size() < 200);
        DrawEverything(*w);

        const std::unique_ptr<TTuningWindow> restarted = OpenWindow();
        QVERIFY(restarted != nullptr);
        QCOMPARE(StoredDesigns(*restarted)->List()->item(0)->text(), QString(limit, QChar(0x0436)));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::TuningUserTextTest)
#include "tuning_user_text_test.moc"
