// SPDX-License-Identifier: GPL-3.0-or-later
// Saves what an X display shows as a PNG file:
//   grab_screen FILE.png            the whole screen
//   grab_screen FILE.png WINDOW     the inside of one window (its X id)
// Used by screenshot.sh to picture the running program.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: grab_screen FILE.png [WINDOW]\n");
        return 2;
    }
    WId window = 0;
    if (args.size() == 3) {
        bool ok = false;
        window = args[2].toULongLong(&ok, 0);
        if (!ok) {
            std::fprintf(stderr, "grab_screen: not a window id: %s\n", qPrintable(args[2]));
            return 2;
        }
    }
    const QPixmap picture = app.primaryScreen()->grabWindow(window);
    if (picture.isNull() || !picture.save(args[1], "PNG")) {
        std::fprintf(stderr, "grab_screen: cannot save %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
