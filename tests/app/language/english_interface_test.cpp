// SPDX-License-Identifier: GPL-3.0-or-later
// The windows under the English interface: every text the main, analysis
// and tuning windows show is English, its controls stay where they are with nothing cut, the error
// report and the language menu speak English, and the output files are the
// same bytes as under Russian.
#include "app/analysis/analysis_launcher.h"
#include "app/analysis/analysis_window.h"
#include "app/language/language_menu.h"
#include "app/language/language_setting.h"
#include "app/language/translation.h"
#include "app/main_window/response_chart_view.h"
#include "app/program/application_identity.h"
#include "app/project/project_commands.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "interface_texts.h"
#include "reference_files.h"
#include "window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

using namespace pitchap;
using namespace pitchap::testing;

namespace {

const TFormatSettings Dot{'.', ','};
const TFormatSettings Comma{',', ' '};

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class EnglishInterfaceTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;

    void PickRegime(int index) {
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(-1);
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(index);
    }
    static void VerifyNoCyrillic(const QWidget* window) {
        const QStringList russian = CyrillicTexts(ShownTexts(window));
        QVERIFY2(russian.isEmpty(), qPrintable(QStringLiteral("texts without an English "
                                                              "translation:\n") +
                                               russian.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase() {
        QVERIFY(InstallTranslation(TInterfaceLanguage::English));
        QVERIFY(StartWithMainWindow(p_));
    }
    void init() { PITCHAP_SWITCH_LOCALE_TO(Dot); }

    // Before and after a design is built and its figures shown.
    void everyTextIsEnglish() {
        VerifyNoCyrillic(p_.KB);
        QCOMPARE(Part<QPushButton>(p_.KB, "Button1")->text(), QStringLiteral("Build"));
        PickRegime(0);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        p_.KB->Chart1->SetMarkersShown(true);
        VerifyNoCyrillic(p_.KB);
        QCOMPARE(Part<QComboBox>(p_.KB, "ComboBox1")->currentText(),
                 QStringLiteral("H=0,4km, V=88.89m/s"));
    }

    // The analysis window, with the analysis of a design in view.
    void analysisWindowIsEnglish() {
        PickRegime(2);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        auto* launcher = Part<TAnalysisLauncher>(p_.KB, "analysis_launcher");
        launcher->Open();
        QVERIFY(launcher->Window() != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(launcher->Window()->Analysis() != nullptr &&
                                     Part<QTabWidget>(launcher->Window(), "sections")->isVisible(),
                                 WaitMs);
        VerifyNoCyrillic(launcher->Window());
        QCOMPARE(launcher->Window()->windowTitle(), QStringLiteral("System analysis"));
        launcher->Window()->close();
    }

    // The tuning window, with the design of the last Build on its sliders.
    void tuningWindowIsEnglish() {
        PickRegime(4);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        auto* launcher = p_.KB->findChild<TTuningLauncher*>();
        QVERIFY(launcher != nullptr);
        launcher->Open();
        QVERIFY(launcher->Window() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(launcher->Window(), WaitMs));
        VerifyNoCyrillic(launcher->Window());
        QCOMPARE(launcher->Window()->windowTitle(), QStringLiteral("Autopilot tuning"));
        launcher->Window()->close();
    }

    // The controls keep their places; every text fits in its control, and
    // the labels stay inside the window.
    void nothingIsCut() {
        const QList<std::pair<const char*, QRect>> places = {
            {"Button1", {552, 272, 75, 25}}, {"Button2", {552, 312, 75, 25}},
            {"Button4", {552, 352, 75, 25}}, {"ComboBox1", {256, 74, 122, 23}},
            {"Chart1", {40, 248, 475, 256}},
        };
        for (const auto& [name, place] : places)
            QCOMPARE(Part<QWidget>(p_.KB, name)->geometry(), place);
        // The main window's own controls, not those of the windows it owns.
        for (QPushButton* button : p_.KB->findChildren<QPushButton*>()) {
            if (button->window() != p_.KB)
                continue;
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(needed < button->width() - 8, qPrintable(button->text()));
        }
        const QRect window = p_.KB->rect();
        for (QLabel* label : p_.KB->findChildren<QLabel*>())
            if (label->window() == p_.KB)
                QVERIFY2(window.contains(label->geometry()), qPrintable(label->text()));
        // The heading and the two titles over the fields do not run into each
        // other.
        const QRect models = Part<QLabel>(p_.KB, "Label6")->geometry();
        const QRect ratios = Part<QLabel>(p_.KB, "Label7")->geometry();
        QVERIFY2(models.right() < ratios.left(), "the titles over the fields overlap");
    }

    // An error raised by a command is reported with English choices.
    void errorReportIsEnglish() {
        TBoxAnswerer boxes(QStringLiteral("Continue"));
        Part<QLineEdit>(p_.KB, "Edit1")->setText(QStringLiteral("x"));
        Click(Part<QPushButton>(p_.KB, "Button1"));
        QCOMPARE(boxes.Shown().size(), 1);
        QStringList buttons = boxes.Shown().first().buttons;
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Continue", "End program"}));
        QVERIFY(CyrillicTexts({boxes.Shown().first().text}).isEmpty());
    }

    // A project file that cannot be opened is told in English, with what
    // the reader expected where.
    void refusedProjectIsEnglish_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        QTest::newRow("not JSON") << QByteArray("{") << "it is not a JSON document";
        QTest::newRow("not a project") << QByteArray("{}") << "it is not a pitchap project";
        QTest::newRow("wrong version")
            << QByteArray(R"({"format": "pitchap-project", "version": 7})")
            << "this program does not know the project version 7";
        QTest::newRow("wrong type")
            << QByteArray(R"({"format": "pitchap-project", "version": "1"})")
            << "expected the integer 1";
    }
    void refusedProjectIsEnglish() {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        TTemporaryFolder folder;
        QFile file(folder.File(QStringLiteral("refused.pitchap")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        TBoxAnswerer boxes(QStringLiteral("OK"));
        QVERIFY(!Part<TProjectCommands>(p_.KB, "project_commands")->OpenFile(file.fileName()));
        QCOMPARE(boxes.Shown().size(), 1);
        const QString text = boxes.Shown().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("The file “refused.pitchap” was not opened: ")),
                 qPrintable(text));
        QVERIFY2(text.contains(said), qPrintable(text));
        QVERIFY2(CyrillicTexts({text}).isEmpty(), qPrintable(text));
    }

    // The choice in the chart's menu is stored for the next start and said
    // so in English.
    void languageMenuStoresTheChoice() {
        auto* menu = p_.KB->Chart1->findChild<TLanguageMenu*>();
        QVERIFY(menu != nullptr);
        // Named in both languages, each language in its own.
        QCOMPARE(menu->title(), QStringLiteral("Язык интерфейса / Interface language"));
        QCOMPARE(menu->RussianAction()->text(), QStringLiteral("Русский"));
        QCOMPARE(menu->EnglishAction()->text(), QStringLiteral("English"));
        QVERIFY(menu->EnglishAction()->isChecked());
        for (const auto& [action, language, said] :
             {std::tuple{menu->RussianAction(), TInterfaceLanguage::Russian, "in Russian"},
              std::tuple{menu->EnglishAction(), TInterfaceLanguage::English, "in English"}}) {
            TBoxAnswerer boxes(QStringLiteral("OK"));
            action->trigger();
            QCOMPARE(boxes.Shown().size(), 1);
            QVERIFY2(boxes.Shown().first().text.contains(QLatin1String(said)),
                     qPrintable(boxes.Shown().first().text));
            QCOMPARE(StoredLanguage(), std::optional(language));
            QVERIFY(action->isChecked());
        }
        // Settings that cannot be written: said so, and the menu keeps
        // showing the stored choice.
        const QString file =
            QSettings(QString::fromLatin1(OrganizationName), QString::fromLatin1(ApplicationName))
                .fileName();
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
        {
            TBoxAnswerer boxes(QStringLiteral("OK"));
            menu->RussianAction()->trigger();
            QCOMPARE(boxes.Shown().size(), 1);
            QVERIFY2(boxes.Shown().first().text.contains(QLatin1String("not saved")),
                     qPrintable(boxes.Shown().first().text));
            QVERIFY(menu->EnglishAction()->isChecked());
        }
        QVERIFY(QDir(file).removeRecursively());
    }

    // The output files are data: the same bytes in either language.
    void outputFilesAreTheSame_data() {
        QTest::addColumn<TFormatSettings>("format");
        QTest::newRow("point") << Dot;
        QTest::newRow("comma") << Comma;
    }
    void outputFilesAreTheSame() {
        QFETCH(TFormatSettings, format);
        PITCHAP_SWITCH_LOCALE_TO(format);
        TTemporaryHome home;
        PickRegime(3);
        Click(Part<QPushButton>(p_.KB, "Button1"));
        Click(Part<QPushButton>(p_.KB, "Button2"));
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("123.txt"), 3, format, TOutputFile::Report);
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("456.txt"), 3, format, TOutputFile::Points);
    }
};

PITCHAP_WINDOW_TEST_MAIN(EnglishInterfaceTest)
#include "english_interface_test.moc"
