// SPDX-License-Identifier: GPL-3.0-or-later
// The report file "123.txt" of a design (C1 … C5, mu, iv, nu, Tnu).
#pragma once

#include "core/model/design.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap {

// The report file of a design: eleven lines, two Cyrillic headings and nine
// labelled values ("c1 = 0.762" …, "muv = …", "iv = …", "nuv = …", "Tnu = …").
// Written whole or not at all (ReplaceFile): after a failure the file at
// path is as it was.
void WriteReportFile(const std::string& path, const TDesign& design, const TFormatSettings& format);

} // namespace pitchap
