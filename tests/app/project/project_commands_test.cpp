// SPDX-License-Identifier: GPL-3.0-or-later
// The project commands as the user reaches them: in the tuning window's menu
// and the main window's chart menu, with their shortcuts; save and open with
// the file dialogs answered by the test; the tuning window's title with the
// project's name and its mark of unsaved changes; the question before
// unsaved changes are lost, and that nothing asks without a project; refused
// files; the recent list; and a project named on the command line of a fresh
// program.
#include "app/analysis/analysis_launcher.h"
#include "app/analysis/analysis_window.h"
#include "app/analysis/parameter_spread_section.h"
#include "app/program/startup_project.h"
#include "app/project/project_commands.h"
#include "app/project/recent_projects.h"
#include "app/project/window_project.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "core/model/flight_regimes.h"
#include "core/project/project_file.h"
#include "core/text/format_settings.h"
#include "tuning/tuning_window_parts.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

#include <functional>
#include <string>

// Something done to the window, as a row of a test table.
using Action = std::function<void()>;

namespace pitchap::testing {
namespace {

const TFormatSettings Dot{'.', ','};
const TFormatSettings Comma{',', ' '};

// The environment of a fresh program that opens a project at start-up.
constexpr const char* FreshProjectVariable = "PITCHAP_TEST_OPEN_PROJECT";
constexpr const char* FreshCaptureVariable = "PITCHAP_TEST_CAPTURE";
constexpr const char* FreshCommaVariable = "PITCHAP_TEST_COMMA";

QString Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

class ProjectCommandsTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;
    TTemporaryFolder folder_;
    // What the save dialog answers (nothing: cancelled), and what it was
    // asked.
    QString save_answer_;
    int save_asked_ = 0;
    QStringList save_filters_;
    QString open_answer_;
    int open_asked_ = 0;

    TApplication& Application() { return *TApplication::Instance(); }
    TProjectCommands* Commands() const { return Part<TProjectCommands>(p_.KB, "project_commands"); }
    TWindowProject* Project() const { return Part<TWindowProject>(p_.KB, "window_project"); }
    TTuningWindow* Tuning() const { return p_.KB->findChild<TTuningLauncher*>()->Window(); }
    std::string Captured() const { return ProjectText(Project()->Capture()); }
    QString File(const QString& name) const { return folder_.File(name); }

    // Runs the event loop as the program does; action is the first event.
    void RunWith(const Action& action) {
        QTimer::singleShot(0, p_.KB, action);
        Application().Run();
    }

    void Build(int regime) {
        p_.KB->ComboBox1->setCurrentIndex(-1);
        p_.KB->ComboBox1->setCurrentIndex(regime);
        p_.KB->Button1->click();
    }

    // mu typed into its field in the tuning window, as the user does.
    void TypeMu(double value) {
        QLineEdit* mu = RatioRows(*Tuning())->Field(TGearRatio::Mu);
        mu->setText(QString::number(value, 'g', 17));
        emit mu->editingFinished();
    }
    double Mu() const { return Project()->Capture().ratios.mu; }

    static QString RenderedTitle(const QWidget* window) {
        return window->windowHandle() != nullptr ? window->windowHandle()->title() : QString();
    }

    // The file holds what the windows hold now.
    void VerifySavedNow(const QString& file) {
        const std::optional<QByteArray> bytes = FileBytes(file);
        QVERIFY(bytes.has_value());
        QCOMPARE(QString::fromUtf8(*bytes), Text(Captured()));
    }

private slots:
    void initTestCase() {
        QVERIFY(StartWithMainWindow(p_));
        Commands()->SetSaveFileAsker([this](QWidget*, const QString&, const QString&,
                                            const QStringList& filters) {
            ++save_asked_;
            save_filters_ = filters;
            return save_answer_.isEmpty() ? std::nullopt
                                          : std::optional(TChosenFile{save_answer_, filters[0]});
        });
        Commands()->SetOpenFileAsker(
            [this](QWidget*, const QString&, const QString&, const QString&) {
                ++open_asked_;
                return open_answer_;
            });
    }
    void init() { PITCHAP_SWITCH_LOCALE_TO(Dot); }

    // After the chart's own items, and in the tuning window's menu
    // "Проект"; the shortcuts work in both windows. The titles are as
    // before while no project is open.
    void commandsInBothWindows() {
        TProjectCommands* c = Commands();
        const QList<QAction*> chart = p_.KB->Chart1->ContextMenu()->actions();
        QVERIFY(chart.size() >= 6);
        QCOMPARE(chart.mid(chart.size() - 5, 3),
                 QList<QAction*>({c->OpenAction(), c->SaveAction(), c->SaveAsAction()}));
        QCOMPARE(chart[chart.size() - 2], c->RecentMenu()->menuAction());
        QCOMPARE(chart.last(), c->ReportAction());
        QCOMPARE(c->ReportAction()->text(), QStringLiteral("Отчёт…"));
        QCOMPARE(c->OpenAction()->text(), QStringLiteral("Открыть проект…"));
        QCOMPARE(c->SaveAction()->text(), QStringLiteral("Сохранить проект"));
        QCOMPARE(c->SaveAsAction()->text(), QStringLiteral("Сохранить проект как…"));
        QCOMPARE(c->RecentMenu()->title(), QStringLiteral("Недавние проекты"));
        QVERIFY(!c->RecentMenu()->isEnabled()); // nothing yet

        p_.KB->findChild<TTuningLauncher*>()->Open();
        TTuningWindow* w = Tuning();
        QVERIFY(QTest::qWaitForWindowExposed(w, WaitMs));
        QCOMPARE(w->windowTitle(), QStringLiteral("Настройка автопилота"));
        QCOMPARE(p_.KB->windowTitle(), QStringLiteral("May, 2018"));
        auto* bar = Part<QMenuBar>(w, "tuningMenuBar");
        QCOMPARE(bar->actions().size(), 1);
        QMenu* menu = bar->actions().first()->menu();
        QCOMPARE(menu->title(), QStringLiteral("&Проект"));
        QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), 7);
        QCOMPARE(items.mid(0, 3),
                 QList<QAction*>({c->OpenAction(), c->SaveAction(), c->SaveAsAction()}));
        QVERIFY(items[3]->isSeparator());
        QCOMPARE(items[4], c->RecentMenu()->menuAction());
        QVERIFY(items[5]->isSeparator());
        QCOMPARE(items[6], c->ReportAction());

        // Each shortcut in each window; the dialogs answer "cancel".
        for (QWidget* window : {static_cast<QWidget*>(p_.KB), static_cast<QWidget*>(w)}) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window, WaitMs));
            const int saves = save_asked_;
            const int opens = open_asked_;
            QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(open_asked_, opens + 1);
            QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier); // no file yet: as "save as"
            QCOMPARE(save_asked_, saves + 1);
            QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(save_asked_, saves + 2);
            QCOMPARE(save_filters_, QStringList{"Проекты pitchap (*.pitchap)"});
        }
        QVERIFY(!c->Session().HasFile());
        QVERIFY(QDir(QString::fromStdString(folder_.Folder())).isEmpty());
    }

    // Work without a project file never asks: the main window closes as it
    // always has, however much changed.
    void withoutProjectNothingAsks() {
        Build(0);
        QTRY_VERIFY_WITH_TIMEOUT(Tuning()->Update() != nullptr, WaitMs);
        TypeMu(1.5);
        QTRY_COMPARE_WITH_TIMEOUT(Mu(), 1.5, WaitMs);
        QVERIFY(!Tuning()->isWindowModified());
        TBoxAnswerer boxes(QStringLiteral("Отмена"));
        RunWith([this] { p_.KB->Close(); });
        QVERIFY(Application().Terminated());
        QVERIFY(boxes.Shown().isEmpty());
    }

    // "Сохранить проект" without a file asks for a name, adds the
    // extension, writes what the windows hold and names the project in the
    // tuning window's title.
    void saveWithoutFileAsksForName() {
        save_answer_ = File(QStringLiteral("first"));
        const int asked = save_asked_;
        QVERIFY(Commands()->Save());
        QCOMPARE(save_asked_, asked + 1);
        const QString file = File(QStringLiteral("first.pitchap"));
        VerifySavedNow(file);
        QVERIFY(!QFile::exists(File(QStringLiteral("first"))));
        QCOMPARE(Commands()->Session().File(), file);
        QCOMPARE(Tuning()->windowTitle(), QStringLiteral("first[*] — Настройка автопилота"));
        Commands()->CompareNow(); // also once the stored designs are the project's
        QVERIFY(!Tuning()->isWindowModified());
        QCOMPARE(RenderedTitle(Tuning()), QStringLiteral("first — Настройка автопилота"));
        QCOMPARE(p_.KB->windowTitle(), QStringLiteral("May, 2018"));
        // Then it saves into its file without asking.
        TypeMu(1.25);
        QVERIFY(Commands()->Save());
        QCOMPARE(save_asked_, asked + 1);
        VerifySavedNow(file);
        QCOMPARE(RecentProjects().value(0), file);
    }

    // "Отчёт…" writes the report of the design in the windows: the
    // project's name and the ratio typed in, as PDF (the first filter, for a
    // name without a suffix) or as HTML by its suffix.
    void reportOfTheDesignInView() {
        const QString file = Commands()->Session().File();
        QVERIFY(!file.isEmpty());
        TypeMu(1.75);
        QTRY_COMPARE_WITH_TIMEOUT(Mu(), 1.75, WaitMs);
        save_answer_ = File(QStringLiteral("report"));
        Commands()->ReportAction()->trigger();
        QCOMPARE(save_filters_, QStringList({"PDF (*.pdf)", "HTML (*.html)"}));
        const std::optional<QByteArray> pdf = FileBytes(File(QStringLiteral("report.pdf")));
        QVERIFY(pdf.has_value());
        QVERIFY(pdf->startsWith("%PDF-"));
        save_answer_ = File(QStringLiteral("report.html"));
        Commands()->ReportAction()->trigger();
        const std::optional<QByteArray> html = FileBytes(save_answer_);
        QVERIFY(html.has_value());
        const QString text = QString::fromUtf8(*html);
        QVERIFY(text.contains(QStringLiteral("<td>Проект</td><td>first</td>")));
        QVERIFY(text.contains(QStringLiteral("<td>используемые</td><td>1.75</td>")));
        QVERIFY(!text.contains(QStringLiteral("Метод Монте-Карло")));

        // With a Monte Carlo run in the analysis window: its tables as the
        // window shows them, and the envelope.
        TAnalysisLauncher* launcher = Part<TAnalysisLauncher>(p_.KB, "analysis_launcher");
        launcher->Open();
        auto* spread = Part<TParameterSpreadSection>(launcher->Window(), "spread_section");
        const TProjectMonteCarlo kept = Project()->Capture().monte_carlo;
        spread->SetFields(10, 50, 3);
        QTest::mouseClick(Part<QPushButton>(spread, "spread_start_button"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(spread->Result() != nullptr, WaitMs);
        Commands()->ReportAction()->trigger();
        const QString with_run = QString::fromUtf8(FileBytes(save_answer_).value_or(""));
        QVERIFY(with_run.contains(QStringLiteral("<h2>Метод Монте-Карло</h2>")));
        QVERIFY(with_run.contains(QStringLiteral("<td>Образцов</td><td>50</td>")));
        QVERIFY(with_run.contains(QStringLiteral("<figcaption>Огибающая h(t) по образцам")));
        spread->SetFields(kept.spread_percent, kept.samples, kept.seed); // as the file has it
        launcher->Window()->close();
        save_answer_.clear();
        TypeMu(1.25); // as the file has it
        QTRY_COMPARE_WITH_TIMEOUT(Mu(), 1.25, WaitMs);
    }

    // The mark shows on a change, goes when the windows hold the file's
    // project again, and on a save (Ctrl+S in the tuning window).
    void unsavedMarkFollowsChanges() {
        const QString file = Commands()->Session().File();
        const double saved = Mu();
        TypeMu(saved * 2);
        QTRY_VERIFY_WITH_TIMEOUT(Tuning()->isWindowModified(), WaitMs);
        QCOMPARE(RenderedTitle(Tuning()), QStringLiteral("first* — Настройка автопилота"));
        TypeMu(saved);
        QTRY_VERIFY_WITH_TIMEOUT(!Tuning()->isWindowModified(), WaitMs);
        TypeMu(saved * 3);
        QTRY_VERIFY_WITH_TIMEOUT(Tuning()->isWindowModified(), WaitMs);
        Tuning()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Tuning(), WaitMs));
        QTest::keyClick(Tuning(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!Tuning()->isWindowModified());
        VerifySavedNow(file);
        QCOMPARE(Mu(), saved * 3);
    }

    // With unsaved changes, closing the main window asks first. "Отмена"
    // keeps everything open and writes nothing.
    void cancelKeepsTheWindowOpen() {
        const QString file = Commands()->Session().File();
        const std::optional<QByteArray> before = FileBytes(file);
        TypeMu(Mu() + 1);
        QTRY_VERIFY_WITH_TIMEOUT(Tuning()->isWindowModified(), WaitMs);
        TBoxAnswerer boxes(QStringLiteral("Отмена"));
        bool closed = true;
        bool terminated = true;
        RunWith([&] {
            closed = p_.KB->close();
            terminated = Application().Terminated();
            Application().Terminate(); // ends the test's loop: not a close
        });
        QVERIFY(!closed);
        QVERIFY(!terminated);
        QVERIFY(p_.KB->isVisible());
        QCOMPARE(boxes.Shown().size(), 1);
        QCOMPARE(boxes.Shown()[0].text, QStringLiteral("Сохранить изменения в проекте «first»?"));
        QCOMPARE(boxes.Shown()[0].format, Qt::PlainText);
        QStringList buttons = boxes.Shown()[0].buttons;
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Не сохранять", "Отмена", "Сохранить"}));
        QCOMPARE(FileBytes(file), before);
        QVERIFY(Tuning()->isWindowModified());
    }

    // "Не сохранять" closes (the event loop ends) and writes nothing;
    // "Сохранить" writes the file, then closes.
    void closeAfterTheAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("Не сохранять") << QStringLiteral("Не сохранять") << false;
        QTest::newRow("Сохранить") << QStringLiteral("Сохранить") << true;
    }
    void closeAfterTheAnswer() {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        const QString file = Commands()->Session().File();
        const std::optional<QByteArray> before = FileBytes(file);
        TypeMu(Mu() + 1);
        QTRY_VERIFY_WITH_TIMEOUT(Tuning()->isWindowModified(), WaitMs);
        TBoxAnswerer boxes(answer);
        RunWith([this] { p_.KB->Close(); });
        QVERIFY(Application().Terminated());
        QCOMPARE(boxes.Shown().size(), 1);
        if (written)
            VerifySavedNow(file);
        else
            QCOMPARE(FileBytes(file), before);
    }

    // Opening the saved project puts back what was saved, to the bit, under
    // either number format; with unsaved changes it asks first, and
    // "Отмена" changes nothing.
    void openPutsBackTheSavedProject_data() {
        QTest::addColumn<bool>("comma");
        QTest::newRow("C") << false;
        QTest::newRow("ru_RU") << true;
    }
    void openPutsBackTheSavedProject() {
        QFETCH(bool, comma);
        save_answer_ = File(QStringLiteral("round trip"));
        QVERIFY(Commands()->SaveAs());
        const QString file = File(QStringLiteral("round trip.pitchap"));
        const std::string saved = Captured();
        VerifySavedNow(file);
        if (comma)
            PITCHAP_SWITCH_LOCALE_TO(Comma);
        Build(5);
        QTRY_VERIFY_WITH_TIMEOUT(Tuning()->Update() != nullptr &&
                                     Tuning()->Update()->design.loop.C1 == FlightRegimes[5].C[0],
                                 WaitMs);
        TypeMu(0.125);
        QTRY_VERIFY_WITH_TIMEOUT(Tuning()->isWindowModified(), WaitMs);
        const std::string changed = Captured();
        QVERIFY(changed != saved);

        {
            TBoxAnswerer boxes(QStringLiteral("Отмена"));
            open_answer_ = file;
            Commands()->Open();
            QCOMPARE(boxes.Shown().size(), 1);
            QCOMPARE(Captured(), changed);
            QVERIFY(Tuning()->isWindowModified());
        }
        TBoxAnswerer boxes(QStringLiteral("Не сохранять"));
        QVERIFY(Commands()->OpenFile(file));
        QCOMPARE(boxes.Shown().size(), 1);
        QCOMPARE(Captured(), saved);
        Commands()->CompareNow();
        QVERIFY(!Tuning()->isWindowModified());
        QCOMPARE(Tuning()->windowTitle(), QStringLiteral("round trip[*] — Настройка автопилота"));
    }

    // A project saved here opens to the same bits in a fresh program that
    // is given it on its command line, under either number format.
    void freshProgramOpensItAtStartUp_data() { openPutsBackTheSavedProject_data(); }
    void freshProgramOpensItAtStartUp() {
        QFETCH(bool, comma);
        const QString file = Commands()->Session().File();
        QVERIFY(!file.isEmpty());
        const QString capture = File(QStringLiteral("capture.txt"));
        QFile::remove(capture);
        QProcess fresh;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(FreshProjectVariable), file);
        environment.insert(QLatin1String(FreshCaptureVariable), capture);
        if (comma)
            environment.insert(QLatin1String(FreshCommaVariable), QStringLiteral("1"));
        fresh.setProcessEnvironment(environment);
        fresh.setProcessChannelMode(QProcess::ForwardedChannels);
        fresh.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-silent")});
        QVERIFY(fresh.waitForFinished(WaitMs));
        QCOMPARE(fresh.exitStatus(), QProcess::NormalExit);
        QCOMPARE(fresh.exitCode(), 0);
        const std::optional<QByteArray> captured = FileBytes(capture);
        QVERIFY(captured.has_value());
        QCOMPARE(QString::fromUtf8(*captured), QString::fromUtf8(*FileBytes(file)));
    }

    // A file that is not a project it can use (the project saved here with
    // one text replaced, or other bytes): a message names the file, the key
    // path and what was expected there, in Russian, and nothing changes.
    void refusedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("from"); // empty: the file is to
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("Файл «refused.pitchap» не открыт: ");
        QTest::newRow("not JSON") << QByteArray() << QByteArray("{\"format\": ")
                                  << head + "это не документ JSON";
        QTest::newRow("another format")
            << QByteArray("\"pitchap-project\"") << QByteArray("\"other\"")
            << head + "это не проект pitchap (ожидался ключ format со значением "
                      "\"pitchap-project\").";
        QTest::newRow("a newer version")
            << QByteArray("\"version\": 1") << QByteArray("\"version\": 7")
            << head + "версия проекта 7 этой программе не известна (она читает версию 1).";
        QTest::newRow("a text for a number")
            << QByteArray("\"C1\": ") << QByteArray("\"C1\": \"x\", \"C0\": ")
            << head + "coefficients.C1 — ожидалось число.";
        QTest::newRow("a missing key")
            << QByteArray("\n    \"seed\": ") << QByteArray("\n    \"seeds\": ")
            << head + "нет ключа monte_carlo.seed — ожидалось целое число от ";
        QTest::newRow("out of range")
            << QByteArray("\n    \"samples\": ") << QByteArray("\n    \"samples\": 0, \"s\": ")
            << head + "monte_carlo.samples — ожидалось целое число от 1 до ";
        QTest::newRow("a stored design's ratio")
            << QByteArray("\n      \"mu\": ") << QByteArray("\n      \"mu\": null, \"m\": ")
            << head + "stored_designs[0].mu — ожидалось число.";
        QTest::newRow("a control character")
            << QByteArray("\"name\": \"") << QByteArray("\"name\": \"\\u0007")
            << head + "stored_designs[0].name — ожидалось имя без управляющих символов.";
    }
    void refusedFileChangesNothing() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        if (Project()->Capture().stored_designs.empty())
            QVERIFY(Tuning()->Remember());
        QVERIFY(Commands()->Save());
        QByteArray bytes = to;
        if (!from.isEmpty()) {
            bytes = *FileBytes(Commands()->Session().File());
            QVERIFY(bytes.contains(from));
            bytes.replace(bytes.indexOf(from), from.size(), to);
        }
        const QString file = File(QStringLiteral("refused.pitchap"));
        WriteFile(file, bytes);
        const std::string before = Captured();
        const QString session = Commands()->Session().File();
        const QString title = Tuning()->windowTitle();
        TBoxAnswerer boxes(QStringLiteral("OK"));
        QVERIFY(!Commands()->OpenFile(file));
        QCOMPARE(boxes.Shown().size(), 1);
        QVERIFY2(boxes.Shown()[0].text.startsWith(message), qPrintable(boxes.Shown()[0].text));
        QCOMPARE(boxes.Shown()[0].format, Qt::PlainText);
        QCOMPARE(Captured(), before);
        QCOMPARE(Commands()->Session().File(), session);
        QCOMPARE(Tuning()->windowTitle(), title);
        QVERIFY(!Tuning()->isWindowModified());
        QVERIFY(!RecentProjects().contains(file));
    }

    // The last five files opened or saved, the latest first, each once; the
    // submenu lists them; one that no longer opens is said so and leaves.
    void recentListKeepsTheLastFive() {
        QStringList files;
        for (int i = 1; i <= 7; ++i) {
            files << File(QStringLiteral("recent %1.pitchap").arg(i));
            save_answer_ = files.last();
            QVERIFY(Commands()->SaveAs());
        }
        QCOMPARE(RecentProjects(), QStringList({files[6], files[5], files[4], files[3], files[2]}));
        QVERIFY(Commands()->OpenFile(files[4]));
        QCOMPARE(RecentProjects(), QStringList({files[4], files[6], files[5], files[3], files[2]}));
        QMenu* menu = Commands()->RecentMenu();
        emit menu->aboutToShow();
        QVERIFY(menu->isEnabled());
        QStringList items;
        for (QAction* item : menu->actions())
            items << item->text();
        QCOMPARE(items, QStringList({"&1 " + files[4], "&2 " + files[6], "&3 " + files[5],
                                     "&4 " + files[3], "&5 " + files[2]}));

        QVERIFY(QFile::remove(files[5]));
        TBoxAnswerer boxes(QStringLiteral("OK"));
        menu->actions()[2]->trigger();
        QCOMPARE(boxes.Shown().size(), 1);
        QVERIFY(
            boxes.Shown()[0].text.startsWith(QStringLiteral("Файл «recent 6.pitchap» не открыт")));
        QVERIFY(boxes.Shown()[0].text.endsWith(
            QStringLiteral("\nОн убран из списка недавних проектов.")));
        QCOMPARE(RecentProjects(), QStringList({files[4], files[6], files[3], files[2]}));
        QCOMPARE(Commands()->Session().File(), files[4]);
        QTRY_COMPARE_WITH_TIMEOUT(menu->actions().size(), 4, WaitMs);
    }

    // A file that cannot be written: a message names it and says why, and
    // the project stays as it was, unsaved.
    void saveFailureKeepsTheProjectUnsaved() {
        const QString session = Commands()->Session().File();
        TypeMu(Mu() + 1);
        QTRY_VERIFY_WITH_TIMEOUT(Tuning()->isWindowModified(), WaitMs);
        save_answer_ = File(QStringLiteral("no such folder/lost.pitchap"));
        TBoxAnswerer boxes(QStringLiteral("OK"));
        QVERIFY(!Commands()->SaveAs());
        QCOMPARE(boxes.Shown().size(), 1);
        QVERIFY2(boxes.Shown()[0].text.startsWith(
                     QStringLiteral("Проект не сохранен в файл «lost.pitchap»: ")),
                 qPrintable(boxes.Shown()[0].text));
        QCOMPARE(Commands()->Session().File(), session);
        QVERIFY(Tuning()->isWindowModified());
        QVERIFY(!RecentProjects().contains(save_answer_));
    }

    // The command line: every argument after the program's name that is no
    // option names a file; the first opens, and a message names the others.
    void commandLineFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("none") << QStringList{"pitchap"} << QStringList{};
        QTest::newRow("one") << QStringList{"pitchap", "a.pitchap"} << QStringList{"a.pitchap"};
        QTest::newRow("options are ignored")
            << QStringList{"pitchap", "--unknown", "-x", "b c.pitchap"}
            << QStringList{"b c.pitchap"};
        QTest::newRow("two") << QStringList{"pitchap", "a.pitchap", "b.pitchap"}
                             << QStringList{"a.pitchap", "b.pitchap"};
        QTest::newRow("the language's value is no file")
            << QStringList{"pitchap", "--language", "en", "a.pitchap", "--language=ru"}
            << QStringList{"a.pitchap"};
    }
    void commandLineFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QCOMPARE(ProjectFilesIn(arguments), files);
    }
    void secondFileIsNotOpened() {
        QVERIFY(Commands()->Save());
        const QString first = Commands()->Session().File();
        const QString second = File(QStringLiteral("recent 7.pitchap"));
        QVERIFY(first != second);
        TBoxAnswerer boxes(QStringLiteral("OK"));
        OpenProjectFromCommandLine(p_.KB, {QStringLiteral("pitchap"), second, first});
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Shown().size(), 1, WaitMs);
        QCOMPARE(Commands()->Session().File(), second);
        QCOMPARE(boxes.Shown()[0].text,
                 QStringLiteral("pitchap открывает один проект за раз: не открыт «%1».")
                     .arg(QFileInfo(first).fileName()));
    }
};

// A fresh program given a project on its command line: writes what its
// windows then hold, as a project's text, into the file the test names.
class FreshProgram : public QObject {
    Q_OBJECT

private slots:
    void opensTheProjectAtStartUp() {
        if (qEnvironmentVariableIsSet(FreshCommaVariable))
            PITCHAP_SWITCH_LOCALE_TO(Comma);
        TStartedProgram p;
        QVERIFY(StartWithMainWindow(p, TShown::Exposed));
        OpenProjectFromCommandLine(
            p.KB, {QStringLiteral("pitchap"), qEnvironmentVariable(FreshProjectVariable)});
        auto* commands = Part<TProjectCommands>(p.KB, "project_commands");
        QTRY_VERIFY_WITH_TIMEOUT(commands->Session().HasFile(), WaitMs);
        const std::string text =
            ProjectText(Part<TWindowProject>(p.KB, "window_project")->Capture());
        WriteFile(qEnvironmentVariable(FreshCaptureVariable), QByteArray::fromStdString(text));
    }
};

} // namespace
} // namespace pitchap::testing

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(pitchap::testing::FreshProjectVariable)) {
        pitchap::testing::FreshProgram fresh;
        return pitchap::testing::RunWindowTest(fresh, argc, argv);
    }
    pitchap::testing::ProjectCommandsTest test;
    return pitchap::testing::RunWindowTest(test, argc, argv);
}
#include "project_commands_test.moc"
