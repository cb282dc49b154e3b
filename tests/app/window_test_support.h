// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: a test main that never lets the program write
// into the real home folder, the program's start-up without its event loop,
// the parts of a window by their object names, a temporary $HOME per test, a
// user who answers modal message boxes, and a user who switches the system
// locale.
#pragma once

#include "app/main_window/main_window.h"
#include "app/program/application.h"
#include "core/files/report_file.h"
#include "core/files/sample_store.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/pitch_simulation.h"
#include "core/text/format_settings.h"

#include <QByteArray>
#include <QChartView>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <initializer_list>
#include <optional>

namespace pitchap::testing {

// How long a test waits for something before it fails: generous, for a
// loaded machine and sanitizers. A wait ends as soon as what it waits for
// holds, so passing tests never wait that long.
constexpr int WaitMs = 120'000;

// The five long-lived objects after the program's start-up: the window
// created by the application object, captioned and linked as the program does.
struct TStartedProgram {
    TBorder* KB = nullptr;
    TController* KC = nullptr;
    TController2* KC2 = nullptr;
    TStorage* KS = nullptr;
    TStorage2* KS2 = nullptr;
};
TStartedProgram StartProgram(TApplication& Application);

// What a window test sets up first: the program started as above, its main
// window shown and active, so that keys reach it, or only exposed, which is
// all an X display without a window manager gives (the benchmarks run on
// one). False when the window did not get there within WaitMs.
enum class TShown { Active, Exposed };
[[nodiscard]] bool StartWithMainWindow(TStartedProgram& p, TShown until = TShown::Active);

// The part of a window (a widget, an action, a chart's axis or series …)
// that root holds, at any depth, under this object name: nullptr when there
// is none of that type.
QObject* FindPart(const QObject* root, const QString& name, const QMetaObject& type);
// The same, for a test: ends the test program, naming the part, when there
// is none, so that a test that reaches for a part the window no longer names
// fails at that line.
template <class T> T* Part(const QObject* root, const char* name) {
    QObject* part = FindPart(root, QLatin1String(name), T::staticMetaObject);
    if (part == nullptr)
        qFatal("the %s has no part \"%s\" of the type %s", root->metaObject()->className(), name,
               T::staticMetaObject.className());
    return static_cast<T*>(part);
}

// The parts with these names, in this order.
template <class T> QList<T*> Parts(const QObject* root, std::initializer_list<const char*> names) {
    QList<T*> parts;
    for (const char* name : names)
        parts << Part<T>(root, name);
    return parts;
}

// A new empty folder, removed with its contents at the end.
class TTemporaryFolder {
public:
    std::string Folder() const { return folder_.path().toStdString(); }
    QString File(const QString& name) const { return folder_.filePath(name); }
    std::string Path(const QString& name) const { return File(name).toStdString(); }

private:
    QTemporaryDir folder_;
};

// $HOME points at a new empty folder while this object lives.
class TTemporaryHome : public TTemporaryFolder {
public:
    TTemporaryHome();
    ~TTemporaryHome();
    TTemporaryHome(const TTemporaryHome&) = delete;
    TTemporaryHome& operator=(const TTemporaryHome&) = delete;

private:
    QByteArray old_home_;
};

// What one modal message box showed.
struct TShownBox {
    QString title;
    QString text;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    QRect frame; // where the box lay on the screen
};

// While it lives, answers every modal message box that appears by pressing
// the button with the given text, and records what each box showed. A modal
// window it cannot answer (not a message box, or a box that stays up) fails
// the test and is closed once it has been up for WaitMs, so that the test
// ends with a message rather than hangs.
class TBoxAnswerer {
public:
    explicit TBoxAnswerer(QString button_text);
    const QList<TShownBox>& Shown() const { return shown_; }

private:
    void Poll();

    QString button_text_;
    QList<TShownBox> shown_;
    QTimer timer_;
    QPointer<QWidget> unanswered_; // the modal window up without an answer
    QElapsedTimer unanswered_for_;
};

// The boxes show exactly one error report, with this message, the
// application's title as caption and its two choices.
void VerifyOneErrorReport(const TBoxAnswerer& boxes, const QString& message);
#define PITCHAP_VERIFY_ONE_ERROR_REPORT(boxes, message)                                            \
    do {                                                                                           \
        pitchap::testing::VerifyOneErrorReport(boxes, message);                                    \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// The file's bytes, or nothing when it does not exist.
std::optional<QByteArray> FileBytes(const QString& path);

// Empty when both files exist and are equal byte for byte; otherwise says
// where they part.
QString FileDifference(const QString& actual, const QString& expected);
#define PITCHAP_COMPARE_FILES(actual, expected)                                                    \
    do {                                                                                           \
        const QString difference = pitchap::testing::FileDifference(actual, expected);             \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                    \
    } while (false)

// The chart has handled the input sent to it: no wheel turns wait to be
// zoomed, and its layout holds for the ranges and the size it has now.
bool ChartSettled(QChartView* view);
#define PITCHAP_WAIT_FOR_CHART(view)                                                               \
    QTRY_VERIFY_WITH_TIMEOUT(pitchap::testing::ChartSettled(view), pitchap::testing::WaitMs)

// Types text into widget key by key, as the keyboard would (any script).
void TypeText(QWidget* widget, const QString& text);

// Switches the system locale to one whose number format is format (LC_ALL,
// which the windows read) and tells every window, as the platform does when
// the user changes the regional settings (QEvent::LocaleChange sent to the
// application). The locales that serve: C.UTF-8 (".", ","), ru_RU.UTF-8
// (",", " "), de_DE.UTF-8 (",", "."). False, with nothing changed, when no
// installed locale has that format.
bool SwitchLocaleTo(const TFormatSettings& format);
// The same in a test function or init(): a format that no installed locale
// has skips the test and says which locale is missing.
#define PITCHAP_SWITCH_LOCALE_TO(format)                                                           \
    do {                                                                                           \
        if (!pitchap::testing::SwitchLocaleTo(format))                                             \
            QSKIP("no installed locale has this number format (ru_RU.UTF-8 has the comma; "        \
                  "tools/install-deps.sh generates it)");                                          \
    } while (false)

// The test program: $HOME is a temporary folder before anything else runs,
// the platform is offscreen unless set otherwise, the locale is C.UTF-8 (its
// number format "." and ","), and the application object
// is the program's own, initialised as at start-up.
int RunWindowTest(QObject& test, int argc, char** argv);

} // namespace pitchap::testing

#define PITCHAP_WINDOW_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char** argv) {                                                              \
        TestClass test;                                                                            \
        return pitchap::testing::RunWindowTest(test, argc, argv);                                  \
    }
