// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window opens: at its stored position when the whole window fits
// on the screen that holds that position, else moved just enough to fit,
// and to the top-left corner of the screen's free area where it is larger.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace pitchap {

// The top-left corner for a window with this frame on a screen whose free
// area (without task bars and docks) is available.
QPoint FittedPosition(const QRect& frame, const QRect& available);

// Moves a top-level window, not shown yet, to its fitted position on the
// screen that holds its top-left corner (the primary screen if none does).
void FitOnScreen(QWidget* window);

} // namespace pitchap
