// SPDX-License-Identifier: GPL-3.0-or-later
// The two output files as the core itself writes them when the window shows
// coefficients C1 … C5 (as a regime preset puts them there) and the user
// presses Build and then Save: every value that Save reads passes through its
// field as number text; the samples come straight from the simulation.
#pragma once

#include "core/text/format_settings.h"

#include <array>
#include <string>

namespace pitchap::testing {

// Writes "123.txt" and "456.txt" into folder.
void WriteExpectedFiles(const std::string& folder, const std::array<double, 5>& C,
                        const TFormatSettings& format);

} // namespace pitchap::testing
