// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design/result_text.h"

#include "cli/design/analysis_text.h"
#include "core/files/samples_csv.h"
#include "core/model/flight_regimes.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <optional>

namespace pitchap::cli {

namespace {

// A figure's number text, or `absent` when there is none.
std::string OptionalNumber(const std::optional<double>& x, const TFormatSettings& f,
                           const char* absent) {
    // The absent text depends on the caller: words for the aligned tables, an empty string for CSV
    // cells.
    return x ? FloatToStr(*x, f) : std::string(absent);
}

// preset must index FlightRegimes; every caller here checks preset >= 0 first.
std::string RegimeName(int preset) {
    return std::string(FlightRegimes[static_cast<std::size_t>(preset)].name);
}

// What stands in for every Euler figure when the run failed.
constexpr const char* kRunFailed = "run failed";

} // namespace

// The row order matters. FormatDesignTable skips the row labelled "final value" and takes the
// other seven in this order under its heading. An absent peak, peak time or overshoot reads
// "none", an absent rise or reach time "not reached", and an absent settling time "not settled".
std::vector<TTextRow> MetricRows(const TStepMetrics& m, const std::string& prefix,
                                 const TFormatSettings& f) {
    return {
        {prefix + "peak", OptionalNumber(m.peak_value, f, "none")},
        {prefix + "peak time, s", OptionalNumber(m.peak_time_s, f, "none")},
        {prefix + "overshoot, %", OptionalNumber(m.overshoot_percent, f, "none")},
        {prefix + "rise time 10-90 %, s", OptionalNumber(m.rise_time_s, f, "not reached")},
        {prefix + "time to reach 1, s", OptionalNumber(m.reach_time_s, f, "not reached")},
        {prefix + "settling time 5 %, s", OptionalNumber(m.settling_time_5_s, f, "not settled")},
        {prefix + "settling time 2 %, s", OptionalNumber(m.settling_time_2_s, f, "not settled")},
        {prefix + "final value", FloatToStr(m.final_value, f)},
    };
}

// The names follow the order of MetricCsvCells. With the prefix "exact_", for instance, the first
// name is "exact_peak".
TTextRow MetricCsvHeader(const std::string& prefix) {
    TTextRow names = {"peak",         "peak_time_s",       "overshoot_percent", "rise_time_s",
                      "reach_time_s", "settling_time_5_s", "settling_time_2_s", "final_value"};
    for (std::string& name : names)
        name = prefix + name;
    return names;
}

// Eight cells, matching MetricCsvHeader. Every one except final_value may be empty.
TTextRow MetricCsvCells(const TStepMetrics& m, const TFormatSettings& f) {
    return {OptionalNumber(m.peak_value, f, ""),        OptionalNumber(m.peak_time_s, f, ""),
            OptionalNumber(m.overshoot_percent, f, ""), OptionalNumber(m.rise_time_s, f, ""),
            OptionalNumber(m.reach_time_s, f, ""),      OptionalNumber(m.settling_time_5_s, f, ""),
            OptionalNumber(m.settling_time_2_s, f, ""), FloatToStr(m.final_value, f)};
}

std::string FormatDesign(const TDesignResult& r, const TFormatSettings& f) {
    std::vector<TTextRow> rows;
    // The regime line appears only for a design made from a flight regime. The coefficients
    // follow, read from the design by index 0 to 4.
    if (r.preset >= 0)
        rows.push_back({"regime", std::to_string(r.preset) + ": " + RegimeName(r.preset)});
    const char* names[5] = {"C1", "C2", "C3", "C4", "C5"};
    for (int i = 0; i < 5; ++i)
        rows.push_back({names[i], FloatToStr(r.design[static_cast<std::size_t>(i)], f)});
    rows.push_back({"mu", FloatToStr(r.design.mu, f)});
    rows.push_back({"iv", FloatToStr(r.design.iv, f)});
    rows.push_back({"nu", FloatToStr(r.design.nu, f)});
    rows.push_back({"Tnu", FloatToStr(r.design.Tnu, f)});
    // On a failed run the labels remain, but every value, final value included, becomes "run
    // failed".
    for (TTextRow& row : MetricRows(r.metrics, "", f)) {
        if (r.simulation_error)
            row[1] = kRunFailed;
        rows.push_back(std::move(row));
    }
    if (r.nan_from_s)
        rows.push_back({"response", "NaN from t = " + FloatToStr(*r.nan_from_s, f) + " s"});
    std::string out = AlignColumns(rows);
    // The analysis follows after a blank line, with the robustness rows passed as its extra rows
    // in the same columns.
    if (r.analysis)
        out += "\n" + FormatAnalysis(*r.analysis, f, RobustnessRows(r.robustness, f));
    return out;
}

std::string FormatDesignTable(const std::vector<TDesignResult>& results, const TFormatSettings& f) {
    std::vector<TTextRow> rows;
    // Thirteen columns: six describe the design and seven hold the figures, with final value left
    // out.
    rows.push_back({"#", "regime", "mu", "iv", "nu", "Tnu", "peak", "peak t, s", "overshoot, %",
                    "rise, s", "reach, s", "settle 5 %, s", "settle 2 %, s"});
    for (const TDesignResult& r : results) {
        TTextRow row = {r.preset >= 0 ? std::to_string(r.preset) : "-",
                        r.preset >= 0 ? RegimeName(r.preset) : "-",
                        FloatToStr(r.design.mu, f),
                        FloatToStr(r.design.iv, f),
                        FloatToStr(r.design.nu, f),
                        FloatToStr(r.design.Tnu, f)};
        // A failed run gets "run failed" in all seven figure columns, and its error message
        // becomes a fourteenth cell.
        for (const TTextRow& figure : MetricRows(r.metrics, "", f))
            if (figure[0] != "final value")
                row.push_back(r.simulation_error ? kRunFailed : figure[1]);
        // A failed run's row ends with what failed.
        if (r.simulation_error)
            row.push_back(*r.simulation_error);
        rows.push_back(std::move(row));
    }
    std::string out = AlignColumns(rows);
    // The analysis blocks come after the whole table, each headed by its regime's number and name
    // when it has one.
    for (const TDesignResult& r : results) {
        if (!r.analysis)
            continue;
        out += "\n";
        if (r.preset >= 0)
            out += "regime " + std::to_string(r.preset) + ": " + RegimeName(r.preset) + "\n";
        out += FormatAnalysis(*r.analysis, f, RobustnessRows(r.robustness, f));
    }
    return out;
}

std::vector<std::string> CsvColumnNames() {
    // Ten design columns followed by the eight metric columns, eighteen in all.
    TTextRow names = {"preset", "C1", "C2", "C3", "C4", "C5", "mu", "iv", "nu", "Tnu"};
    for (std::string& name : MetricCsvHeader(""))
        names.push_back(std::move(name));
    return names;
}

std::vector<std::string> CsvCells(const TDesignResult& r, const TFormatSettings& f) {
    // A design without a regime (preset -1) leaves the preset field empty.
    TTextRow cells = {r.preset >= 0 ? std::to_string(r.preset) : "",
                      FloatToStr(r.design.C1, f),
                      FloatToStr(r.design.C2, f),
                      FloatToStr(r.design.C3, f),
                      FloatToStr(r.design.C4, f),
                      FloatToStr(r.design.C5, f),
                      FloatToStr(r.design.mu, f),
                      FloatToStr(r.design.iv, f),
                      FloatToStr(r.design.nu, f),
                      FloatToStr(r.design.Tnu, f)};
    // On a failed run the eight metric cells are still pushed, as empty strings, so the columns
    // stay aligned with the header.
    for (std::string& cell : MetricCsvCells(r.metrics, f))
        cells.push_back(r.simulation_error ? std::string() : std::move(cell));
    return cells;
}

std::string CsvText(const std::string& text, const TFormatSettings& f) {
    // Quoting is needed only when the text holds the field separator chosen by the settings, a
    // double quote, or a line end. For example, say "hi" becomes "say ""hi""" with surrounding
    // quotes.
    if (text.find_first_of(std::string{CsvFieldSeparator(f), '"', '\n', '\r'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string FormatCsv(const std::vector<TDesignResult>& results, const TFormatSettings& f) {
    // The analysis columns appear on every line as soon as any one result has an analysis.
    const bool analysis = std::any_of(results.begin(), results.end(), [](const TDesignResult& r) {
        return r.analysis.has_value();
    });
    TTextRow header = CsvColumnNames();
    // The nan_from_s column is always present and stays empty for a response with no NaN sample.
    header.push_back("nan_from_s");
    if (analysis) {
        for (std::string& name : AnalysisCsvHeader())
            header.push_back(std::move(name));
        for (std::string& name : RobustnessCsvHeader())
            header.push_back(std::move(name));
    }
    std::string out = CsvLine(header, f);
    for (const TDesignResult& r : results) {
        TTextRow row = CsvCells(r, f);
        row.push_back(OptionalNumber(r.nan_from_s, f, ""));
        if (analysis) {
            // A result without an analysis gets as many empty cells as the analysis and robustness
            // headers have names, so every line has the header's field count.
            TTextRow cells = r.analysis ? AnalysisCsvCells(*r.analysis, f)
                                        : TTextRow(AnalysisCsvHeader().size());
            for (std::string& cell : r.analysis ? RobustnessCsvCells(r.robustness, f)
                                                : TTextRow(RobustnessCsvHeader().size()))
                cells.push_back(std::move(cell));
            for (std::string& cell : cells)
                row.push_back(std::move(cell));
        }
        out += CsvLine(row, f);
    }
    return out;
}

} // namespace pitchap::cli
