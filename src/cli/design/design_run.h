// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's design of one set of coefficients, one flight regime or all
// eight, as the window's Build and Save run it: the table or CSV of the
// designs, and with --out the report and points files of the one design,
// with --save-project its project file.
#pragma once

#include "cli/options/command_line.h"
#include "core/project/project.h"
#include "core/text/format_settings.h"

#include <string>
#include <vector>

namespace pitchap::cli {

// The texts the window's coefficient fields show for a flight regime.
std::vector<std::string> RegimeTexts(int preset, const TFormatSettings& format);

// Runs the modes Coefficients, Preset and AllPresets; the exit status (1
// when a write or a design's run failed). A design that cannot be made
// raises its error. project is the one --project named, read (else null).
int RunDesignCommand(const TCommandLine& cl, const TProject* project,
                     const TFormatSettings& format);

} // namespace pitchap::cli
