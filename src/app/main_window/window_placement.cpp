// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace pitchap {

namespace {

// The start of a span of the given length within [low, low + room): kept
// when it fits, else moved just enough, else at low.
int FittedStart(int start, int length, int low, int room) {
    if (length >= room)
        return low;
    return std::clamp(start, low, low + room - length);
}

} // namespace

QPoint FittedPosition(const QRect& frame, const QRect& available) {
    return {FittedStart(frame.left(), frame.width(), available.left(), available.width()),
            FittedStart(frame.top(), frame.height(), available.top(), available.height())};
}

void FitOnScreen(QWidget* window) {
    // Before the window is shown its frame is not known: a shown one has it.
    const QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QPoint fitted = FittedPosition(frame, screen->availableGeometry());
    if (fitted != frame.topLeft())
        window->move(fitted);
}

} // namespace pitchap
