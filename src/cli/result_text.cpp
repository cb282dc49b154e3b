/*
 * Turns design results into text: a two-column sheet for one design, an aligned table for many,
 * and CSV with a header line. Each formatter builds rows of cell strings, which AlignColumns pads
 * into columns or CsvLine joins with the separator that CsvFieldSeparator picks from the format. A
 * missing figure prints as words in the tables ("none", "not reached", "not settled") and as an
 * empty cell in CSV. A negative preset means none and prints as "-" or an empty cell.
 * CsvColumnNames and CsvCells must keep the same order and count, eighteen each.
 */
#include "result_text.h"

#include "flight_regimes.h"
#include "number_text.h"
#include "samples_csv.h"

#include <algorithm>
#include <optional>

namespace pitchap::cli {

namespace {

// Plain FloatToStr, with no special spelling for infinities.
std::string Number(double x, const TFormatSettings& f) { return FloatToStr(x, f); }

// absent is the text shown when the figure is missing.
std::string Figure(const std::optional<double>& x, const TFormatSettings& f,
                   const char* absent) {
    return x ? FloatToStr(*x, f) : std::string(absent);
}

// Width on screen: one column per UTF-8 code point.
std::size_t TextWidth(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string PadRight(std::string s, std::size_t width) {
    const std::size_t w = TextWidth(s);
    // A cell already at or past the width stays as it is.
    if (w < width) s.append(width - w, ' ');
    return s;
}

} // namespace

// Rows may differ in length; each column is as wide as its widest cell, cells but the last in a
// row padded by two more blanks.
std::string AlignColumns(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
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


std::string FormatDesign(const TDesignResult& r, const TFormatSettings& f) {
    const TStepMetrics& m = r.metrics;
    std::vector<std::vector<std::string>> rows;
    // A negative preset gives no regime row; otherwise it indexes FlightRegimes for the name, so
    // it must be a valid regime number.
    if (r.preset >= 0)
        rows.push_back({"regime", std::to_string(r.preset) + ": " +
                                      std::string(FlightRegimes[static_cast<std::size_t>(r.preset)].name)});
    const char* names[5] = {"C1", "C2", "C3", "C4", "C5"};
    // The labels count from 1 while C counts from 0: C1 is C[0].
    for (int i = 0; i < 5; ++i) rows.push_back({names[i], Number(r.C[i], f)});
    rows.push_back({"mu", Number(r.mu, f)});
    rows.push_back({"iv", Number(r.iv, f)});
    rows.push_back({"nu", Number(r.nu, f)});
    rows.push_back({"Tnu", Number(r.Tnu, f)});
    // The missing text fits the figure: no peak reads "none", no rise or reach "not reached", no
    // settling "not settled".
    rows.push_back({"peak", Figure(m.peak_value, f, "none")});
    rows.push_back({"peak time, s", Figure(m.peak_time_s, f, "none")});
    rows.push_back({"overshoot, %", Figure(m.overshoot_percent, f, "none")});
    rows.push_back({"rise time 10-90 %, s", Figure(m.rise_time_s, f, "not reached")});
    rows.push_back({"time to reach 1, s", Figure(m.reach_time_s, f, "not reached")});
    rows.push_back({"settling time 5 %, s", Figure(m.settling_time_5_s, f, "not settled")});
    rows.push_back({"settling time 2 %, s", Figure(m.settling_time_2_s, f, "not settled")});
    // The final value is always present, so it is printed with no missing text.
    rows.push_back({"final value", Number(m.final_value, f)});
    return AlignColumns(rows);
}

std::string FormatDesignTable(const std::vector<TDesignResult>& results,
                              const TFormatSettings& f) {
    std::vector<std::vector<std::string>> rows;
    // Thirteen headings, matching the thirteen cells of each row below.
    rows.push_back({"#", "regime", "mu", "iv", "nu", "Tnu", "peak", "peak t, s", "overshoot, %",
                    "rise, s", "reach, s", "settle 5 %, s", "settle 2 %, s"});
    for (const TDesignResult& r : results) {
        const TStepMetrics& m = r.metrics;
        // Without a preset both the number and the regime columns read "-".
        rows.push_back({r.preset >= 0 ? std::to_string(r.preset) : "-",
                        r.preset >= 0 ? std::string(FlightRegimes[static_cast<std::size_t>(r.preset)].name) : "-",
                        Number(r.mu, f), Number(r.iv, f), Number(r.nu, f), Number(r.Tnu, f),
                        Figure(m.peak_value, f, "none"), Figure(m.peak_time_s, f, "none"),
                        Figure(m.overshoot_percent, f, "none"),
                        Figure(m.rise_time_s, f, "not reached"),
                        Figure(m.reach_time_s, f, "not reached"),
                        Figure(m.settling_time_5_s, f, "not settled"),
                        Figure(m.settling_time_2_s, f, "not settled")});
    }
    return AlignColumns(rows);
}

std::vector<std::string> CsvColumnNames() {
    return {"preset", "C1", "C2", "C3", "C4", "C5", "mu", "iv", "nu", "Tnu",
            "peak", "peak_time_s", "overshoot_percent", "rise_time_s",
            "reach_time_s", "settling_time_5_s", "settling_time_2_s", "final_value"};
}

std::vector<std::string> CsvCells(const TDesignResult& r, const TFormatSettings& f) {
    const TStepMetrics& m = r.metrics;
    // A missing preset or figure leaves the cell empty, so the column count stays 18 on every
    // line.
    return {r.preset >= 0 ? std::to_string(r.preset) : "", Number(r.C[0], f),
            Number(r.C[1], f), Number(r.C[2], f), Number(r.C[3], f), Number(r.C[4], f),
            Number(r.mu, f), Number(r.iv, f), Number(r.nu, f), Number(r.Tnu, f),
            Figure(m.peak_value, f, ""), Figure(m.peak_time_s, f, ""),
            Figure(m.overshoot_percent, f, ""), Figure(m.rise_time_s, f, ""),
            Figure(m.reach_time_s, f, ""), Figure(m.settling_time_5_s, f, ""),
            Figure(m.settling_time_2_s, f, ""), Number(m.final_value, f)};
}

// Quotes the text only when it holds the separator, a double quote or a line break, doubling any
// quote: with ',' as separator, a"b becomes "a""b" and a,b becomes "a,b".
std::string CsvText(const std::string& text, const TFormatSettings& f) {
    // Only the separator in use forces quotes, so with ';' a ',' in the text stays bare.
    if (text.find_first_of(std::string{CsvFieldSeparator(f), '"', '\n', '\r'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Cells are joined unquoted, so any quoting has to be done beforehand.
std::string CsvLine(const std::vector<std::string>& cells, const TFormatSettings& f) {
    const char sep = CsvFieldSeparator(f);
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) line += sep;
        line += cells[i];
    }
    return line + "\n";
}

std::string FormatCsv(const std::vector<TDesignResult>& results, const TFormatSettings& f) {
    // The header line always comes first, so an empty results list gives the header alone.
    std::string out = CsvLine(CsvColumnNames(), f);
    for (const TDesignResult& r : results) out += CsvLine(CsvCells(r, f), f);
    return out;
}

} // namespace pitchap::cli
