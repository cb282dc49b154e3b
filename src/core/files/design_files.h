// SPDX-License-Identifier: GPL-3.0-or-later
// The report ("123.txt") and the points file ("456.txt") of one design,
// written into a folder the user picks, both or neither.
#pragma once

#include "core/files/report_file.h"
#include "core/model/sample_array.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap {

// Writes folder/123.txt (WriteReportFile) and then folder/456.txt
// (WritePointsFile). Raises EInOutError when either fails; the folder is then
// as it was: a report written before the points file failed is put back to
// its old content, or removed when there was none. A report that exists but
// cannot be read (so could not be put back) raises before anything is
// written.
void SaveDesignFiles(const std::string& folder, const TDesign& design, const TSampleArray& Teta,
                     const TFormatSettings& format);

} // namespace pitchap
