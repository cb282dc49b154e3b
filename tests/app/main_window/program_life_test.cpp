// SPDX-License-Identifier: GPL-3.0-or-later
// The program's life around its window: start-up with its links, the warning
// of a repeated link, closing the window, the exit-time run with its exit
// codes, the error report's two choices, and the number format on a locale change.
#include "app/program/exit_time_run.h"
#include "core/files/report_file.h"
#include "core/files/sample_store.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/pitch_simulation.h"
#include "core/text/format_settings.h"
#include "core/text/number_text.h"
#include "reference_files.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QWindow>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

// Something done to the window, as a row of a test table.
using Action = std::function<void()>;
Q_DECLARE_METATYPE(Action)

namespace pitchap::testing {
namespace {

class ProgramLifeTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;

    TApplication& Application() { return *TApplication::Instance(); }

    void PickRegime(int index) {
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(-1);
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(index);
    }

    // Runs the event loop as the program does; action is the first event.
    void RunWith(const Action& action) {
        QTimer::singleShot(0, p_.KB, action);
        Application().Run();
    }

    QStringList FieldTexts() const {
        QStringList texts;
        for (QLineEdit* field :
             Parts<QLineEdit>(p_.KB, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
                                      "Edit8", "Edit9"}))
            texts << field->text();
        return texts;
    }

private slots:
    // Start-up as the program does it links everything without a warning.
    void initTestCase() {
        TBoxAnswerer boxes(QStringLiteral("OK"));
        p_ = StartProgram(Application());
        QCoreApplication::processEvents();
        QVERIFY(boxes.Shown().isEmpty());
        p_.KB->show();
        QVERIFY(QTest::qWaitForWindowExposed(p_.KB, WaitMs));
    }

    // Every further call of a link operation shows its warning once per call
    // and changes no link: the commands still reach the original objects.
    void repeatedLinkWarns_data() {
        QTest::addColumn<Action>("link");
        QTest::addColumn<QString>("warning");
        auto* other_controller = new TController();
        auto* other_controller2 = new TController2();
        auto* other_storage = new TStorage();
        auto* other_storage2 = new TStorage2();
        TBorder* KB = p_.KB;
        QTest::newRow("TBorder.ConnectController")
            << Action([=]() mutable { KB->ConnectController(other_controller); })
            << "Контроллер уже подключен";
        QTest::newRow("TBorder.ConnectController2")
            << Action([=]() mutable { KB->ConnectController2(other_controller2); })
            << "Контроллер2 уже подключен";
        QTest::newRow("TController.ConnectBorder")
            << Action([=]() mutable { other_controller->ConnectBorder(KB); })
            << "Бордер уже подключен";
        QTest::newRow("TController2.ConnectBorder")
            << Action([=]() mutable { other_controller2->ConnectBorder(KB); })
            << "Бордер уже подключен";
        QTest::newRow("TController.ConnectStorage")
            << Action([=, KC = p_.KC]() mutable { KC->ConnectStorage(other_storage); })
            << "Сторэдж уже подключен";
        QTest::newRow("TStorage.ConnectController")
            << Action([=]() mutable { other_storage->ConnectController(other_controller); })
            << "Контроллер уже подключен";
        QTest::newRow("TController2.ConnectStorage2")
            << Action([=, KC2 = p_.KC2]() mutable { KC2->ConnectStorage2(other_storage2); })
            << "Сторэдж2 уже подключен";
        QTest::newRow("TStorage2.ConnectController2")
            << Action([=]() mutable { other_storage2->ConnectController2(other_controller2); })
            << "Контроллер2 уже подключен";
    }
    void repeatedLinkWarns() {
        QFETCH(Action, link);
        QFETCH(QString, warning);
        TTemporaryHome home;
        for (int call = 1; call <= 2; ++call) {
            TBoxAnswerer boxes(QStringLiteral("OK"));
            link();
            QCOMPARE(boxes.Shown().size(), 1);
            QCOMPARE(boxes.Shown().first().text, warning);
            QCOMPARE(boxes.Shown().first().title, QGuiApplication::applicationDisplayName());
            QCOMPARE(boxes.Shown().first().buttons, QStringList{"OK"});
        }
        PickRegime(0);
        QTest::mouseClick(Part<QPushButton>(p_.KB, "Button1"), Qt::LeftButton);
        QTest::mouseClick(Part<QPushButton>(p_.KB, "Button2"), Qt::LeftButton);
        const TFormatSettings dot{'.', ','};
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("123.txt"), 0, dot, TOutputFile::Report);
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("456.txt"), 0, dot, TOutputFile::Points);
    }

    // The counter belongs to the operation: a second window cannot link.
    void secondWindowCannotLink() {
        auto second = std::make_unique<TBorder>();
        TBoxAnswerer boxes(QStringLiteral("OK"));
        second->ConnectController(p_.KC);
        QCOMPARE(boxes.Shown().size(), 1);
        QCOMPARE(boxes.Shown().first().text, QStringLiteral("Контроллер уже подключен"));
    }

    // Closing by the Close button, by the window system (title bar, system
    // menu) or by Close() ends the event loop; the window stays as it was.
    void closeEndsEventLoop_data() {
        QTest::addColumn<Action>("close");
        TBorder* KB = p_.KB;
        QTest::newRow("Close button") << Action(
            [KB] { QTest::mouseClick(Part<QPushButton>(KB, "Button4"), Qt::LeftButton); });
        QTest::newRow("title bar") << Action([KB] { KB->windowHandle()->close(); });
        QTest::newRow("Close()") << Action([KB] { KB->Close(); });
    }
    void closeEndsEventLoop() {
        QFETCH(Action, close);
        PickRegime(4);
        QTest::mouseClick(Part<QPushButton>(p_.KB, "Button1"), Qt::LeftButton);
        Part<QLineEdit>(p_.KB, "Edit2")->setText(QStringLiteral("typed"));
        const QStringList fields = FieldTexts();

        RunWith(close);

        QVERIFY(Application().Terminated());
        QVERIFY(!Application().EndedFromErrorReport());
        QVERIFY(p_.KB->isVisible());
        QCOMPARE(FieldTexts(), fields);
        QCOMPARE(Part<TLineSeries>(p_.KB, "Chart1LineSeries1")->count(), 10000);
    }

    // After the window has closed, Build and Save run once more: the files
    // follow the fields as they stand, and the exit code tells how it ended.
    void exitTimeRun_data() {
        QTest::addColumn<Action>("use");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("regime"); // whose files it leaves; -1: no file changes
        TBorder* KB = p_.KB;
        auto pick = [KB](int index) {
            Part<QComboBox>(KB, "ComboBox1")->setCurrentIndex(-1);
            Part<QComboBox>(KB, "ComboBox1")->setCurrentIndex(index);
        };
        QTest::newRow("regime picked, no button pressed") << Action([=] { pick(6); }) << 0 << 6;
        QTest::newRow("fields changed after Build") << Action([=] {
            pick(2);
            Part<QPushButton>(KB, "Button1")->click();
            // Regime 7's coefficients, typed over regime 2's.
            Part<QLineEdit>(KB, "Edit1")->setText(QStringLiteral("0.393"));
            Part<QLineEdit>(KB, "Edit2")->setText(QStringLiteral("2.278"));
            Part<QLineEdit>(KB, "Edit3")->setText(QStringLiteral("0.748"));
            Part<QLineEdit>(KB, "Edit4")->setText(QStringLiteral("1.05"));
            Part<QLineEdit>(KB, "Edit5")->setText(QStringLiteral("0.15"));
        }) << 0 << 7;
        QTest::newRow("Build and Save pressed before") << Action([=] {
            pick(5);
            Part<QPushButton>(KB, "Button1")->click();
            Part<QPushButton>(KB, "Button2")->click();
        }) << 0 << 5;
        QTest::newRow("coefficient fields empty") << Action([=] {
            for (QLineEdit* field :
                 Parts<QLineEdit>(KB, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}))
                field->clear();
        }) << ExitCodeUnhandledError << -1;
        QTest::newRow("design fails") << Action([=] {
            pick(1);
            Part<QLineEdit>(KB, "Edit3")->setText(QStringLiteral("0"));
        }) << ExitCodeUnhandledError << -1;
    }
    void exitTimeRun() {
        QFETCH(Action, use);
        QFETCH(int, exitCode);
        QFETCH(int, regime);
        TTemporaryHome home;
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        use();
        RunWith([this] { Part<QPushButton>(p_.KB, "Button4")->click(); });
        // What earlier Saves wrote must be written again.
        for (const QString& name : {QStringLiteral("123.txt"), QStringLiteral("456.txt")}) {
            QFile file(home.File(name));
            if (file.exists())
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
        }

        QCOMPARE(ExitTimeRun(p_.KB), exitCode);

        QVERIFY(boxes.Shown().isEmpty());
        if (regime < 0) {
            QCOMPARE(QDir(QString::fromStdString(home.Folder())).entryList(QDir::Files),
                     QStringList());
            return;
        }
        const TFormatSettings dot{'.', ','};
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("123.txt"), regime, dot, TOutputFile::Report);
        PITCHAP_COMPARE_WITH_REFERENCE(home.File("456.txt"), regime, dot, TOutputFile::Points);
    }

    // An error in the exit-time run's Save on the report file ends it there:
    // the points file stays as it was.
    void exitTimeRunReportFileFault() {
        TTemporaryHome home;
        QVERIFY(QDir().mkdir(home.File("123.txt")));
        QFile points(home.File("456.txt"));
        QVERIFY(points.open(QIODevice::WriteOnly) && points.write("old") == 3);
        points.close();
        PickRegime(3);
        QCOMPARE(ExitTimeRun(p_.KB), ExitCodeUnhandledError);
        QCOMPARE(FileBytes(home.File("456.txt")), QByteArray("old"));
    }

    // The window is gone when the exit-time run fails: standard error is
    // told in one line what failed.
    void exitTimeRunFailureIsToldOnStandardError() {
        TTemporaryHome home;
        TTemporaryFolder log;
        for (QLineEdit* field :
             Parts<QLineEdit>(p_.KB, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}))
            field->clear();
        Part<QLineEdit>(p_.KB, "Edit1")->setText(QStringLiteral("\x1b[2J"));
        std::fflush(stderr);
        const int saved_stderr = ::dup(2);
        const int log_fd = ::open(log.Path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log_fd, 2);
        const int code = ExitTimeRun(p_.KB);
        ::dup2(saved_stderr, 2);
        ::close(saved_stderr);
        ::close(log_fd);
        QCOMPARE(code, ExitCodeUnhandledError);
        QCOMPARE(
            FileBytes(log.File("stderr")),
            QByteArray(
                "pitchap: Build and Save at closing failed: \"\\e[2J\" is an invalid float\n"));
    }

    // "Продолжить" returns to a working window.
    void errorReportContinue() {
        TTemporaryHome home;
        PickRegime(0);
        Part<QLineEdit>(p_.KB, "Edit3")->setText(QStringLiteral("abc"));
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        RunWith([this] {
            Part<QPushButton>(p_.KB, "Button1")->click();
            Part<QLineEdit>(p_.KB, "Edit3")->setText(QStringLiteral("2.83"));
            Part<QPushButton>(p_.KB, "Button1")->click();
            Part<QPushButton>(p_.KB, "Button4")->click();
        });
        PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, QStringLiteral("\"abc\" is an invalid float"));
        QVERIFY(!Application().EndedFromErrorReport());
        QCOMPARE(Part<QLineEdit>(p_.KB, "Edit6")->text(),
                 QString::fromStdString(FloatToStr(2.673110855031428, TFormatSettings{'.', ','})));
    }

    // The window reads the locale's number format when it is made and again
    // whenever a change of the system locale is announced, to the
    // application (which passes it on to every window) or to the window;
    // until then it keeps the format it has.
    void localeChangeRereadsNumberFormat_data() {
        QTest::addColumn<QObject*>("receiver");
        QTest::newRow("application") << static_cast<QObject*>(&Application());
        QTest::newRow("window") << static_cast<QObject*>(p_.KB);
    }
    void localeChangeRereadsNumberFormat() {
        QFETCH(QObject*, receiver);
        const TFormatSettings dot{'.', ','};
        const TFormatSettings comma{',', ' '};
        QVERIFY(p_.KB->NumberFormat() == dot);
        qputenv("LC_ALL", "ru_RU.UTF-8");
        if (ReadFormatSettings() != comma) {
            qputenv("LC_ALL", "C.UTF-8");
            QSKIP("locale ru_RU.UTF-8 is not installed (tools/install-deps.sh generates it)");
        }
        QVERIFY(p_.KB->NumberFormat() == dot);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(receiver, &change);
        const bool followed = p_.KB->NumberFormat() == comma;
        qputenv("LC_ALL", "C.UTF-8");
        QCoreApplication::sendEvent(receiver, &change);
        QVERIFY(followed);
        QVERIFY(p_.KB->NumberFormat() == dot);
    }

    // Last: "Завершить программу" ends the event loop at once, marked so that
    // the program ends without the exit-time run.
    void errorReportEndProgram() {
        TTemporaryHome home;
        PickRegime(0);
        Part<QLineEdit>(p_.KB, "Edit7")->setText(QStringLiteral("abc"));
        TBoxAnswerer boxes(QStringLiteral("Завершить программу"));
        RunWith([this] { Part<QPushButton>(p_.KB, "Button2")->click(); });
        PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, QStringLiteral("\"abc\" is an invalid float"));
        QVERIFY(Application().EndedFromErrorReport());
        QVERIFY(QDir(QString::fromStdString(home.Folder())).isEmpty());
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::ProgramLifeTest)
#include "program_life_test.moc"
