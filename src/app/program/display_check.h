// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window has somewhere to open: asked before the application
// object exists, since Qt ends the process with an abort when it finds no
// display.
#pragma once

#include <optional>

namespace pitchap {

// The exit code 1, after one line on standard error that says there is no
// display and points at pitchap-cli, when neither DISPLAY nor
// WAYLAND_DISPLAY names a display and no platform plugin is chosen
// (QT_QPA_PLATFORM or the argument "-platform NAME"); nullopt otherwise. A display
// that is named but does not answer is left to Qt.
std::optional<int> RefuseWithoutDisplay(int argc, const char* const* argv);

} // namespace pitchap
