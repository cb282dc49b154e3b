// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/exit_time_run.h"

#include "app/main_window/main_window.h"
#include "core/model/errors.h"
#include "core/text/safe_text.h"

#include <cstdio>
#include <exception>
#include <string>

namespace pitchap {

namespace {

// The error's whole text (a quoted field text may hold a NUL character).
std::string MessageOf(const std::exception& error) {
    // A core error's Message() returns the whole std::string, whereas what() is a C string that
    // ends at its first NUL.
    if (const auto* core_error = dynamic_cast<const Exception*>(&error))
        return core_error->Message();
    return error.what();
}

void ReportFailure(const std::string& message) {
    const std::string line =
        "pitchap: Build and Save at closing failed: " + SafeText(message) + "\n";
    // fwrite with an explicit size writes every byte of the line, including any after a NUL, where
    // fputs would stop.
    std::fwrite(line.data(), 1, line.size(), stderr);
    // The flush makes sure the line reaches standard error before the process ends with the
    // returned code.
    std::fflush(stderr);
}

} // namespace

int ExitTimeRun(TBorder* window) {
    try {
        // Save runs only when Build returned normally. The second handler also catches errors that
        // are not std::exception.
        window->Button1Click(window);
        window->Button2Click(window);
    } catch (const std::exception& error) {
        ReportFailure(MessageOf(error));
        return ExitCodeUnhandledError;
    } catch (...) {
        ReportFailure("unknown error");
        return ExitCodeUnhandledError;
    }
    return 0;
}

} // namespace pitchap
