// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/information_request.h"

#include "core/version.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace pitchap {

namespace {

// Printed unchanged for --help. The options, defaults and exit statuses it describes are the ones
// handled by the start-up code that reads the arguments.
constexpr const char* HelpText =
    "Usage: pitchap [--help | --version] [--language en|ru] [FILE.pitchap]\n"
    "  or:  pitchap --report OUT.pdf|OUT.html [--preset N | C1 C2 C3 C4 C5 |\n"
    "                 FILE.pitchap] [--mu X] [--iv X] [--nu X] [--language en|ru]\n"
    "\n"
    "Designs the pitch autopilot of an aircraft in a window: enter the five\n"
    "coefficients C1 ... C5 of the aircraft's linear pitch model or pick a\n"
    "flight regime, build the gear ratios and the pitch step response, and\n"
    "save the report ~/123.txt and the points ~/456.txt. Ctrl+Shift+A opens\n"
    "the analysis window: poles, margins, the exact response, the flight\n"
    "regimes and Monte Carlo runs over a spread of the coefficients.\n"
    "Ctrl+Shift+T opens the tuning window; Ctrl+O, Ctrl+S and Ctrl+Shift+S\n"
    "open and save the work as a project file (.pitchap).\n"
    "\n"
    "  --help         print this text\n"
    "  --version      print the program's version\n"
    "  --language en|ru\n"
    "                 the language of the windows: English or Russian.\n"
    "                 Without it, the environment variable PITCHAP_LANGUAGE\n"
    "                 (en or ru) chooses, then the choice stored by the\n"
    "                 chart's menu \"Язык интерфейса / Interface language\"\n"
    "                 (from the next start); else the windows are Russian,\n"
    "                 whatever the locale. Another value is wrong usage\n"
    "                 (exit status 2). The files written stay the same.\n"
    "  FILE.pitchap   open this project once the window shows, as Ctrl+O\n"
    "                 does (one file; a file that cannot be opened is told\n"
    "                 in a message, and the program goes on without it)\n"
    "  --report OUT   write the design report to OUT (PDF or HTML, by its\n"
    "                 suffix) without a window or a display, and end: exit\n"
    "                 status 0, or 1 with a message; the design is flight\n"
    "                 regime N (--preset, 0 ... 7, regime 0 when none is\n"
    "                 given), the five coefficients or a project file, with\n"
    "                 --mu, --iv, --nu in place of the ratios in use\n"
    "\n"
    "Other options are ignored. pitchap-cli does the same from a shell, and\n"
    "reads and writes the same project files (--project, --save-project).\n";

// Success needs every byte written and a successful flush. Output sent to a closed or full
// destination therefore gives one line on standard error and the exit code 1 instead of 0.
int Print(const std::string& text) {
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written) {
        std::fputs("pitchap: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> AnswerInformationRequest(int argc, const char* const* argv) {
    // The arguments are read from argv[1] onward, and the first exact match decides. "pitchap
    // --help --version" prints only the help text. "--Help" and "--version=x" match neither
    // option.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version")
            return Print(std::string("pitchap ") + Version + "\n");
        if (argument == "--help")
            return Print(HelpText);
    }
    return std::nullopt;
}

} // namespace pitchap
