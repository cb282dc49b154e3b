// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/display_check.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pitchap {

namespace {

// A variable that is set to an empty string counts as unset, so "DISPLAY=" with nothing after it
// does not count as a display.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt reads "-platform NAME" (also "--platform NAME") from the arguments
// before it looks at the environment.
bool PlatformArgument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // Dropping one dash turns "--platform" into "-platform", so both spellings reach the same
        // comparison.
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        // "-platform" as the last argument, with no name after it, does not count as a chosen
        // platform.
        if (argument == "-platform" && i + 1 < argc)
            return true;
    }
    return false;
}

} // namespace

std::optional<int> RefuseWithoutDisplay(int argc, const char* const* argv) {
    // Any one of the three variables or the argument is enough to leave the decision to Qt.
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") ||
        PlatformArgument(argc, argv))
        return std::nullopt;
    std::fputs("pitchap: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
               "not set); pitchap-cli designs and simulates from a shell\n",
               stderr);
    // The exit code 1 is returned only after the one line on standard error.
    return 1;
}

} // namespace pitchap
