// SPDX-License-Identifier: GPL-3.0-or-later
// "pitchap --version" and "pitchap --help": answered on standard output
// before the application object or any window exists.
#pragma once

#include <optional>

namespace pitchap {

// The exit code when the arguments ask for the version or the help text
// (the first such argument decides), after that text has been printed;
// nullopt otherwise. The window's other arguments, the interface language
// (app/language/interface_language.h) and a project file, are taken at
// start-up (startup_project.h); other options are ignored.
std::optional<int> AnswerInformationRequest(int argc, const char* const* argv);

} // namespace pitchap
