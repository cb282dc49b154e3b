// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monte_carlo/samples_file.h"

#include "cli/design/result_text.h"
#include "core/files/samples_csv.h"
#include "core/model/errors.h"
#include "core/text/number_text.h"

#include <charconv>
#include <cmath>

namespace pitchap::cli {

namespace {

// The names written before the nominal coefficients in the first line; the reader looks for the
// same keys.
const char* const kCoefficientNames[5] = {"C1", "C2", "C3", "C4", "C5"};

// An absent figure becomes an empty cell, which the reader takes back as no value.
std::string Optional(const std::optional<double>& x) {
    return x ? ExactNumber(*x) : std::string();
}

} // namespace

// The reader accepts a number only if ExactNumber gives back the same text, so this form is the
// only one a samples file can hold.
std::string ExactNumber(double x) {
    // NaN and the infinities take the number text form ("Nan", "+Inf", "-Inf"), which to_chars
    // would not write.
    if (!std::isfinite(x))
        return FloatToStr(x, SamplesFileFormat);
    // 32 characters hold any shortest double form, the longest being about 24, for example
    // "-2.2250738585072014e-308".
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, x).ptr;
    // The exponent letter is made upper case: to_chars gives "1e-05" for 0.00001, and this returns
    // "1E-05".
    for (char* p = text; p != end; ++p)
        if (*p == 'e')
            *p = 'E';
    return std::string(text, end);
}

std::vector<std::string> SamplesFileColumns() {
    std::vector<std::string> names = {"index", "C1", "C2", "C3", "C4", "C5"};
    const std::vector<std::string> csv = CsvColumnNames();
    // The figure columns come after the first ten names of the full CSV list. The reader's column
    // numbers depend on this order: index 0, C1 … C5 at 1 … 5, peak at 6, final_value at 13, error
    // at 14, 15 in all.
    names.insert(names.end(), csv.begin() + 10, csv.end()); // the figures: peak … final_value
    names.push_back("error");
    return names;
}

std::string SamplesFileHead(const TMonteCarloSettings& s, int preset) {
    std::string head = SamplesFileMark;
    head += " seed=" + std::to_string(s.seed);
    head += " spread_percent=" + ExactNumber(s.spread_percent);
    head += " samples=" + std::to_string(s.samples);
    // The shard is written as index/count, for example "0/1", the form the reader splits at '/'.
    head += " shard=" + std::to_string(s.shard_index) + "/" + std::to_string(s.shard_count);
    head += " preset=" + std::to_string(preset);
    for (int k = 0; k < 5; ++k)
        head += std::string(" ") + kCoefficientNames[k] + "=" + ExactNumber(s.nominal[k]);
    head += " mu=" + ExactNumber(s.mu) + " iv=" + ExactNumber(s.iv) + " nu=" + ExactNumber(s.nu) +
            " Tnu=" + ExactNumber(s.Tnu) + "\n";
    return head + CsvLine(SamplesFileColumns(), SamplesFileFormat);
}

std::string SamplesFileRow(const TSampleResult& r) {
    std::vector<std::string> cells = {std::to_string(r.index)};
    for (double c : r.C)
        cells.push_back(ExactNumber(c));
    // Both branches give 15 cells. A row without an error has seven optional figures, the final
    // value and an empty error cell. An error row has eight empty cells and the error's message.
    if (r.error == TMathError::None) {
        const TStepMetrics& m = r.metrics;
        for (const auto* x : {&m.peak_value, &m.peak_time_s, &m.overshoot_percent, &m.rise_time_s,
                              &m.reach_time_s, &m.settling_time_5_s, &m.settling_time_2_s})
            cells.push_back(Optional(*x));
        cells.push_back(ExactNumber(m.final_value));
        cells.emplace_back();
    } else {
        // Eight empty cells: the seven optional figures and the final value, which the reader
        // requires to be empty in an error row.
        cells.resize(cells.size() + 8);
        cells.push_back(MathErrorMessage(r.error));
    }
    return CsvLine(cells, SamplesFileFormat);
}

} // namespace pitchap::cli
