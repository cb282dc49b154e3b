// SPDX-License-Identifier: GPL-3.0-or-later
// The samples as a table of comma-separated values, for spreadsheets and
// reports: the heading "t,h", then one line "<t>,<h(t)>" per sample, t in
// seconds, both as number text under the given settings. Where the decimal
// separator is a comma, the fields are separated by ";" instead ("t;h").
// Every line ends with CR LF, like the program's other text files.
#pragma once

#include "core/model/sample_array.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap {

// ";" when the decimal separator is ",", else ",".
char CsvFieldSeparator(const TFormatSettings& format);

// The whole table as text: 10001 lines.
std::string SamplesCsv(const TSampleArray& Teta, const TFormatSettings& format);

// Writes the table to path, whole or not at all (ReplaceFile); raises
// EInOutError at the first step that fails.
void WriteSamplesCsv(const std::string& path, const TSampleArray& Teta,
                     const TFormatSettings& format);

} // namespace pitchap
