// SPDX-License-Identifier: GPL-3.0-or-later
// The points file "456.txt": the 10000 samples of a simulation.
#pragma once

#include "core/model/sample_array.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap {

// The points file: the heading "Точки графика:", then one line per sample,
// "<k>    <Teta[k]>", every line ending in CR LF. Written whole or not at
// all (ReplaceFile): after a failure the file at path is as it was.
void WritePointsFile(const std::string& path, const TSampleArray& Teta,
                     const TFormatSettings& format);

} // namespace pitchap
