// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_test_support.h"

#include "app/chart/chart_zoom_pan.h"
#include "core/model/fp_environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QFile>
#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QMetaObject>

#include <QEvent>

#include <algorithm>
#include <cstdlib>

namespace pitchap::testing {

// Starts the program without its event loop. It builds the two controllers and two storages on the
// heap and has the application create the window, then links each pair both ways: window with each
// controller, and each controller with its storage. The caller gets the raw pointers, and nothing
// here deletes them.
TStartedProgram StartProgram(TApplication& Application) {
    TStartedProgram p;
    p.KC = new TController();
    p.KC2 = new TController2();
    p.KS = new TStorage();
    p.KS2 = new TStorage2();
    Application.CreateForm(p.KB);
    p.KB->setWindowTitle(QStringLiteral("May, 2018"));
    p.KB->ConnectController(p.KC);
    p.KC->ConnectBorder(p.KB);
    p.KB->ConnectController2(p.KC2);
    p.KC2->ConnectBorder(p.KB);
    p.KC->ConnectStorage(p.KS);
    p.KS->ConnectController(p.KC);
    p.KC2->ConnectStorage2(p.KS2);
    p.KS2->ConnectController2(p.KC2);
    return p;
}

// Overwrites p with a fresh start. Active waits until the window has keyboard focus; Exposed only
// waits until it is mapped. Either wait gives up after WaitMs and returns false.
bool StartWithMainWindow(TStartedProgram& p, TShown until) {
    p = StartProgram(*TApplication::Instance());
    p.KB->show();
    return until == TShown::Active ? QTest::qWaitForWindowActive(p.KB, WaitMs)
                                   : QTest::qWaitForWindowExposed(p.KB, WaitMs);
}

// Searches in two passes. The first covers all QObject descendants with that name and returns the
// first one whose type cast succeeds. The second recurses into the chart of each chart view below
// root, because a chart's axes and series are reachable only through the chart.
QObject* FindPart(const QObject* root, const QString& name, const QMetaObject& type) {
    for (QObject* part : root->findChildren<QObject*>(name))
        if (type.cast(part) != nullptr)
            return part;
    // A chart's axes and series are the chart's children, and a chart view
    // holds its chart in its scene, not among its children.
    QList<QChartView*> views = root->findChildren<QChartView*>();
    // A root that is itself a chart view goes first, so its own chart is searched before any
    // nested ones.
    if (auto* view = qobject_cast<const QChartView*>(root))
        views.prepend(const_cast<QChartView*>(view));
    for (const QChartView* view : views)
        if (QObject* part = FindPart(view->chart(), name, type))
            return part;
    return nullptr;
}

// The old value is read in the initializer, before qputenv replaces it. Folder() is already valid
// here because the base class, and its temporary folder, is constructed first.
TTemporaryHome::TTemporaryHome() : old_home_(qgetenv("HOME")) {
    qputenv("HOME", QFile::encodeName(QString::fromStdString(Folder())));
}

TTemporaryHome::~TTemporaryHome() {
    qputenv("HOME", old_home_);
}

// The timer fires every 10 ms, but only while an event loop runs. Boxes are therefore answered
// from inside their own exec() or a test's wait.
TBoxAnswerer::TBoxAnswerer(QString button_text) : button_text_(std::move(button_text)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
}

void TBoxAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    // Skipping unanswered_ means a box that outlived its answer is not recorded again on every
    // poll. It falls through to the timeout branch instead.
    if (box != nullptr && box->isVisible() && box != unanswered_) {
        TShownBox shown{
            box->windowTitle(), box->text(), {}, box->textFormat(), box->frameGeometry()};
        QAbstractButton* answer = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons << button->text();
            if (button->text() == button_text_)
                answer = button;
        }
        shown_ << shown;
        if (answer != nullptr)
            answer->click();
        else
            box->reject(); // a box without the expected button fails the test by what it recorded
        // A box still up did not go with its answer.
        unanswered_ = box->isVisible() ? box : nullptr;
        unanswered_for_.start();
        return;
    }
    // Any change of modal, including its disappearance to nullptr, restarts the clock. Only the
    // same modal staying up for WaitMs fails.
    if (modal != unanswered_) {
        unanswered_ = modal;
        unanswered_for_.start();
    } else if (modal != nullptr && unanswered_for_.hasExpired(WaitMs)) {
        // qFail only records the failure, since this runs in a timer callback. Closing the modal
        // afterwards lets the blocked exec() return so the test can end.
        QTest::qFail(qPrintable(QStringLiteral("a modal %1 \"%2\" stayed up unanswered")
                                    .arg(QString::fromLatin1(modal->metaObject()->className()),
                                         modal->windowTitle())),
                     __FILE__, __LINE__);
        unanswered_ = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void VerifyOneErrorReport(const TBoxAnswerer& boxes, const QString& message) {
    QCOMPARE(boxes.Shown().size(), 1);
    const TShownBox& box = boxes.Shown().first();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QGuiApplication::applicationDisplayName());
    // Sorting makes the check independent of the order in which the box lays out its buttons.
    QStringList buttons = box.buttons;
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Завершить программу", "Продолжить"}));
}

std::optional<QByteArray> FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString FileDifference(const QString& actual, const QString& expected) {
    const std::optional<QByteArray> a = FileBytes(actual);
    const std::optional<QByteArray> e = FileBytes(expected);
    if (!a)
        return QStringLiteral("%1 does not exist").arg(actual);
    if (!e)
        return QStringLiteral("%1 does not exist").arg(expected);
    if (*a == *e)
        return {};
    // Lines are split at '\n' only, so a '\r' stays part of its line.
    const QList<QByteArray> a_lines = a->split('\n');
    const QList<QByteArray> e_lines = e->split('\n');
    for (qsizetype i = 0; i < std::max(a_lines.size(), e_lines.size()); ++i) {
        const QByteArray a_line = a_lines.value(i, "(end of file)");
        const QByteArray e_line = e_lines.value(i, "(end of file)");
        if (a_line != e_line)
            return QStringLiteral("%1 line %2: \"%3\", expected \"%4\"")
                .arg(actual)
                .arg(i + 1)
                .arg(QString::fromUtf8(a_line.trimmed()), QString::fromUtf8(e_line.trimmed()));
    }
    return QStringLiteral("%1 differs in its line ends").arg(actual);
}

bool ChartSettled(QChartView* view) {
    // A view without a zoom helper, or a chart without a layout, counts as settled on that part.
    const auto* zoom_pan = view->findChild<TChartZoomPan*>();
    const QGraphicsLayout* layout = view->chart()->layout();
    return (zoom_pan == nullptr || !zoom_pan->WheelPending()) &&
           (layout == nullptr || layout->isActivated());
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        // Key code 0 with the character as text. Widgets that read the event's text get any
        // script, with no keyboard mapping involved.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

bool SwitchLocaleTo(const TFormatSettings& format) {
    const char* const old = std::getenv("LC_ALL");
    // The old value is copied now because the pointer from getenv may no longer be valid once
    // qputenv changes the environment.
    const QByteArray previous = old != nullptr ? QByteArray(old) : QByteArray();
    // The first locale whose number format matches wins. LC_ALL is set before each read so that
    // ReadFormatSettings sees the candidate.
    for (const char* name : {"C.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"}) {
        qputenv("LC_ALL", name);
        if (ReadFormatSettings() == format) {
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
            return true;
        }
    }
    // On failure, the previous state is restored: the old value, or no variable at all if there
    // was none.
    if (old != nullptr)
        qputenv("LC_ALL", previous);
    else
        qunsetenv("LC_ALL");
    return false;
}

int RunWindowTest(QObject& test, int argc, char** argv) {
    // Nothing of the tests, of Qt or of the font cache may reach the real home.
    QTemporaryDir home;
    // The environment must be set before the application object exists, since Qt reads the
    // platform and the home folder when it starts. home lives until qExec returns, so the folder
    // is removed afterwards.
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    // The user's settings (QSettings) too.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' number format, whatever the machine's locale.
    qputenv("LC_ALL", "C.UTF-8");

    // This runs before the application object is constructed, so the program starts with the same
    // floating-point settings it uses at start-up.
    SetUpFloatingPointEnvironment();
    TApplication Application(argc, argv);
    Application.Initialize();
    return QTest::qExec(&test, argc, argv);
}

} // namespace pitchap::testing
