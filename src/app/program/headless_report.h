// SPDX-License-Identifier: GPL-3.0-or-later
// "pitchap --report OUT.pdf|OUT.html [--preset N | C1 … C5 | PROJECT.pitchap]
// [--mu X --iv X --nu X]": the design report written without a window, on
// Qt's offscreen platform, so that it needs no display.
#pragma once

#include <optional>

namespace pitchap {

// Whether the command line asks for a report. When it does, Qt's platform
// becomes the offscreen one (unless the user chose one): call before the
// application object exists.
bool PrepareHeadlessReport(int argc, const char* const* argv);

// Writes the report the command line asks for: 0, or 1 with a message on
// standard error. Runs with the application object in place.
int RunHeadlessReport(int argc, const char* const* argv);

} // namespace pitchap
