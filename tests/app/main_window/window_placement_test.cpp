// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: at its stored place when it fits on the screen,
// else moved into the screen's free area. Runs on a virtual screen of
// 640 x 480, smaller than the window (see CMakeLists.txt).
#include "app/main_window/window_placement.h"
#include "window_test_support.h"

#include <QGuiApplication>
#include <QScreen>

namespace pitchap::testing {
namespace {

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void fittedPosition_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("position");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("fits: stays") << QRect(423, 155, 664, 514) << QPoint(423, 155);
        QTest::newRow("past the right and bottom: moved just enough")
            << QRect(900, 800, 664, 514) << QPoint(1280 - 664, 1024 - 514);
        QTest::newRow("above and left of the screen") << QRect(-50, -20, 664, 514) << QPoint(0, 0);
        QTest::newRow("wider than the screen: at its left edge")
            << QRect(423, 155, 1400, 514) << QPoint(0, 155);
        QTest::newRow("larger than the screen: top-left corner")
            << QRect(423, 155, 1400, 1100) << QPoint(0, 0);
    }
    void fittedPosition() {
        QFETCH(QRect, frame);
        QFETCH(QPoint, position);
        QCOMPARE(FittedPosition(frame, QRect(0, 0, 1280, 1024)), position);
        // On a second screen beside the first, the same place relative to it.
        QCOMPARE(FittedPosition(frame.translated(1280, 0), QRect(1280, 0, 1280, 1024)),
                 position + QPoint(1280, 0));
    }

    // The program's window on a screen smaller than the window.
    void windowOnASmallScreen() {
        const TStartedProgram p = StartProgram(*TApplication::Instance());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(640, 480));
        FitOnScreen(p.KB);
        p.KB->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.KB, WaitMs));
        // Its top-left corner, with the title bar and the first controls, is on the screen.
        QCOMPARE(p.KB->frameGeometry().topLeft(), screen.topLeft());
        QCOMPARE(p.KB->size(), QSize(664, 514));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::WindowPlacementTest)
#include "window_placement_test.moc"
