// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --batch: one design per input line, one CSV row per design,
// in input order, written as soon as it and the rows before it are done.
#pragma once

#include "cli/command_line.h"
#include "core/text/format_settings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pitchap::cli {

// The five coefficient texts of an input line: the text before '#', split
// at blanks and tabs (and at ';' where the decimal separator is ',').
std::vector<std::string> BatchLineFields(const std::string& line, const TFormatSettings& format);

// The CSV row of one input line (number, text without its line end) that
// asks for a design, as the batch writes it.
std::string BatchRow(std::uint64_t number, const std::string& text, const TFormatSettings& format);

// Runs the batch; raises std::runtime_error when the input cannot be read
// or the output cannot be written. A line that fails is an error row.
void RunBatchCommand(const TCommandLine& cl, const TFormatSettings& format);

} // namespace pitchap::cli
