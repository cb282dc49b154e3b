// SPDX-License-Identifier: GPL-3.0-or-later
// Writing pitchap-cli's results to standard output, a failure raised.
#pragma once

#include <string>

namespace pitchap::cli {

// Writes and flushes text; throws std::runtime_error with the message
// "pitchap-cli: cannot write to standard output: <reason>" when that fails
// (a reader that has gone included: SIGPIPE is ignored).
void WriteToStandardOutput(const std::string& text);

// The same with the failure reported at once: its message on standard
// error, and false; true when the text was written.
bool TryWriteToStandardOutput(const std::string& text);

} // namespace pitchap::cli
