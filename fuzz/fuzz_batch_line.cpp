// SPDX-License-Identifier: GPL-3.0-or-later
// Any line of --batch input, under '.' and ',' settings: it splits into
// non-empty fields that hold no separator, and its row is one CSV line of
// the batch's columns, short, with no control character however the line
// reads (a 1 MB field gives a short error cell, an escape character an
// escape sequence).
#include "cli/batch/batch_run.h"
#include "cli/design/result_text.h"
#include "core/model/fp_environment.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

constexpr pitchap::TFormatSettings kSettings[] = {{'.', ','}, {',', ' '}, {',', '.'}};

// The cells of a CSV line (without its line end), quotes taken into account.
std::size_t CellCount(const std::string& line, char sep) {
    std::size_t cells = 1;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == sep && !quoted)
            ++cells;
    }
    if (quoted)
        Fail("a quote left open");
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (pitchap::SetUpFloatingPointEnvironment(), true);
    (void)ready;
    if (size == 0)
        return 0;
    const pitchap::TFormatSettings& f = kSettings[data[0] % std::size(kSettings)];
    std::string line;
    for (std::size_t i = 1; i < size; ++i)
        if (data[i] != '\n') // the reader splits the input at line ends
            line += static_cast<char>(data[i]);

    const bool semicolons = f.DecimalSeparator == ',';
    const pitchap::cli::TBatchLineFields fields = pitchap::cli::BatchLineFields(line, f);
    for (std::size_t i = 0; i < std::min<std::size_t>(fields.count, 5); ++i) {
        const std::string_view field = fields.first[i];
        if (field.empty())
            Fail("an empty field");
        if (field.data() < line.data() || field.data() + field.size() > line.data() + line.size())
            Fail("a field outside the line");
        for (char c : field)
            if (c == ' ' || c == '\t' || c == '#' || (semicolons && c == ';'))
                Fail("a separator or comment inside a field");
    }
    if (fields.count == 0)
        return 0; // a blank or comment line gives no row

    const std::string row = pitchap::cli::BatchRow(7, line, f);
    if (row.empty() || row.back() != '\n' || row.find('\n') != row.size() - 1)
        Fail("the row is not one line");
    if (row.size() > 4096)
        Fail("the row is not short");
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
        if (static_cast<unsigned char>(row[i]) < 0x20 || row[i] == 0x7F)
            Fail("the row holds a control character");
    const char sep = semicolons ? ';' : ',';
    if (CellCount(row.substr(0, row.size() - 1), sep) != pitchap::cli::CsvColumnNames().size() + 3)
        Fail("the row has not the batch's columns");
    return 0;
}
