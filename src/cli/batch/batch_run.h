// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --batch: one design per input line, one CSV row per design,
// in input order, written as soon as it and the rows before it are done.
#pragma once

#include "cli/options/command_line.h"
#include "core/text/format_settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pitchap::cli {

// The longest text of an input line before its comment, in bytes; a longer
// line is an error row (its rest is passed over, never held). A line of five
// numbers is far shorter.
inline constexpr std::size_t BatchLineLimit = 4096;

// The coefficient texts of an input line: the text before '#', split at
// blanks and tabs (and at ';' where the decimal separator is ','). Only the
// first five are kept, as views into the line; count is how many there are.
struct TBatchLineFields {
    std::string_view first[5];
    std::size_t count = 0;
};
TBatchLineFields BatchLineFields(std::string_view line, const TFormatSettings& format);

// The CSV row of one input line (number, text without its line end) that
// asks for a design, as the batch writes it (a line longer than
// BatchLineLimit before its comment included).
std::string BatchRow(std::uint64_t number, const std::string& text, const TFormatSettings& format);

// Runs the batch; raises std::runtime_error when the input cannot be read
// or the output cannot be written. A line that fails is an error row.
void RunBatchCommand(const TCommandLine& cl, const TFormatSettings& format);

} // namespace pitchap::cli
