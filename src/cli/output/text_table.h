// SPDX-License-Identifier: GPL-3.0-or-later
// Tables as pitchap-cli prints them: aligned columns for people, CSV lines
// for scripts.
#pragma once

#include "core/text/format_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace pitchap::cli {

using TTextRow = std::vector<std::string>;

// Lines of cells, each column as wide as its widest cell (one column per
// UTF-8 code point), two blanks apart, no blanks at a line's end.
std::string AlignColumns(const std::vector<TTextRow>& rows);

// One CSV line: the cells separated by ';' when the decimal separator is
// ',' and by ',' otherwise.
std::string CsvLine(const TTextRow& cells, const TFormatSettings& format);

// Number text, except that an infinity reads "inf" or "-inf".
std::string NumberCell(double x, const TFormatSettings& format);

// A figure's NumberCell, or `absent` when there is none.
std::string FigureCell(const std::optional<double>& x, const TFormatSettings& format,
                       const char* absent);

} // namespace pitchap::cli
