// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's project files: the one --project reads and the one
// --save-project writes, their failures reported as those of every other
// file pitchap-cli reads or writes (file_failure.h).
#pragma once

#include "core/project/project.h"

#include <string>

namespace pitchap::cli {

// The project in the file; a file that is refused raises EFileFailure with
// the reader's line ("FILE: stored_designs[3].mu: expected a number"),
// made safe to print.
TProject ReadProjectOption(const std::string& path);

// Writes the project to the file, whole or not at all; a failure raises
// EFileFailure naming the file and the cause.
void WriteProjectOption(const std::string& path, const TProject& project);

} // namespace pitchap::cli
