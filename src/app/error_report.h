// The standard error report: how an error raised by a window command is
// shown to the user.
#pragma once

#include <QString>

namespace pitchap {

enum class TErrorReportChoice {
    Continue,   // "Продолжить": back to the window
    EndProgram, // "Завершить программу": the program ends at once
};

// Shows the error's message in a modal box, captioned with the application's
// title, with the two choices; Escape and the box's close button continue.
TErrorReportChoice ShowErrorReport(const QString& message);

} // namespace pitchap
