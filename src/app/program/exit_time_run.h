// SPDX-License-Identifier: GPL-3.0-or-later
// The exit-time run: once the event loop has ended, Build and Save run once
// more on the closed, still existing main window, so that both output files
// follow the coefficients the window shows at that moment.
#pragma once

namespace pitchap {

class TBorder;

// The process exit code when an error escapes the exit-time run.
inline constexpr int ExitCodeUnhandledError = 217;

// Runs window->Button1Click(window), then window->Button2Click(window) on
// the main window. Returns the process exit code: 0 when both ran to their
// end; ExitCodeUnhandledError when either raised an error (what follows the
// error is skipped). The window is gone from the screen by then, so the
// failure is told in one line on standard error, which a terminal or a
// session log keeps:
//   pitchap: Build and Save at closing failed: "" is an invalid float
int ExitTimeRun(TBorder* window);

} // namespace pitchap
