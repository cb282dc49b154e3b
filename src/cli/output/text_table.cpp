// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/text_table.h"

#include "core/files/samples_csv.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <cmath>

namespace pitchap::cli {

namespace {

std::size_t TextWidth(const std::string& s) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
    // as 1.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string PadRight(std::string s, std::size_t width) {
    const std::size_t w = TextWidth(s);
    // A cell already at or past the width comes back unpadded.
    if (w < width)
        s.append(width - w, ' ');
    return s;
}

} // namespace

std::string AlignColumns(const std::vector<TTextRow>& rows) {
    // Rows may differ in length: widths grows to the longest row, and each column is as wide as
    // its widest cell among the rows that have it.
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths.push_back(0);
            widths[i] = std::max(widths[i], TextWidth(row[i]));
        }
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? PadRight(row[i], widths[i] + 2) : row[i];
        out += line + "\n";
    }
    return out;
}

std::string CsvLine(const TTextRow& cells, const TFormatSettings& format) {
    const char sep = CsvFieldSeparator(format);
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            line += sep;
        // Cells are joined as given, with no quoting.
        line += cells[i];
    }
    return line + "\n";
}

std::string NumberCell(double x, const TFormatSettings& format) {
    // Only infinities are spelled here; every other value, NaN included, is left to FloatToStr.
    if (std::isinf(x))
        return x > 0 ? "inf" : "-inf";
    return FloatToStr(x, format);
}

std::string FigureCell(const std::optional<double>& x, const TFormatSettings& format,
                       const char* absent) {
    return x ? NumberCell(*x, format) : std::string(absent);
}

} // namespace pitchap::cli
