// SPDX-License-Identifier: GPL-3.0-or-later
// The standard error report: how an error raised by a window command is
// shown to the user.
#pragma once

#include <QString>

namespace pitchap {

enum class TErrorReportChoice {
    Continue,   // "Продолжить": back to the window
    EndProgram, // "Завершить программу": the program ends at once
};

// Shows the error's message as plain text in a modal box, captioned with the
// application's title, with the two choices; Escape and the box's close
// button continue. A message beyond a few hundred characters is shown by its
// beginning and end around "…", so the box stays within the screen.
TErrorReportChoice ShowErrorReport(const QString& message);

} // namespace pitchap
