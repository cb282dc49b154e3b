// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monte_carlo/summary_text.h"

#include "cli/design/result_text.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/text/number_text.h"

#include <vector>

namespace pitchap::cli {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Counts are written as plain decimal digits, independent of the format settings that FloatToStr
// follows for the other numbers.
std::string Count(std::uint64_t n) {
    return std::to_string(n);
}

// One summarized figure: the title labels a row of the people's table, the name prefixes six CSV
// columns, and the member pointer picks the figure's spread out of a summary, so both formatters
// walk the same list.
struct Figure {
    const char* title; // for people
    const char* name;  // CSV column prefix
    const TFigureSpread TMonteCarloSummary::*spread;
};

// The order here is both the row order of the table and the column order of the CSV; adding an
// entry adds one row and six columns.
const Figure kFigures[] = {
    {"overshoot, %", "overshoot_percent", &TMonteCarloSummary::overshoot},
    {"settling time 5 %, s", "settling_time_5_s", &TMonteCarloSummary::settling_5},
    {"settling time 2 %, s", "settling_time_2_s", &TMonteCarloSummary::settling_2},
    {"peak time, s", "peak_time_s", &TMonteCarloSummary::peak_time},
};

// min, 5 %, 50 %, 95 %, max; empty cells when no sample has the figure.
std::vector<std::string> SpreadCells(const TFigureSpread& f, const TFormatSettings& fs,
                                     const char* absent) {
    // With no sample having the figure, min and percentiles mean nothing, so all five cells get
    // absent: "-" in the table, an empty cell in CSV.
    if (f.count == 0)
        return std::vector<std::string>(5, absent);
    return {FloatToStr(f.min, fs), FloatToStr(f.p5, fs), FloatToStr(f.p50, fs),
            FloatToStr(f.p95, fs), FloatToStr(f.max, fs)};
}

} // namespace

// Builds three blocks, each aligned on its own and joined by newlines: the run's settings and
// outcome counts, the spread of each figure, and the worst sample by overshoot.
std::string FormatSummary(const TMonteCarloSummary& s, const TMonteCarloSettings& set, int preset,
                          const TFormatSettings& f) {
    Rows head;
    head.push_back({"samples", Count(s.samples)});
    head.push_back({"seed", std::to_string(set.seed)});
    head.push_back({"spread, %", FloatToStr(set.spread_percent, f)});
    // preset indexes FlightRegimes directly, so any non-negative value must be a valid regime
    // number; -1 leaves the regime row out.
    if (preset >= 0)
        head.push_back(
            {"regime", std::to_string(preset) + ": " +
                           std::string(FlightRegimes[static_cast<std::size_t>(preset)].name)});
    const char* names[5] = {"C1", "C2", "C3", "C4", "C5"};
    for (int k = 0; k < 5; ++k)
        head.push_back({names[k], FloatToStr(set.nominal[k], f)});
    head.push_back({"mu", FloatToStr(set.mu, f)});
    head.push_back({"iv", FloatToStr(set.iv, f)});
    head.push_back({"nu", FloatToStr(set.nu, f)});
    head.push_back({"Tnu", FloatToStr(set.Tnu, f)});
    head.push_back({"settled within 5 %", Count(s.settled)});
    // Not settled is what remains once the settled and the three error counts are taken from all
    // samples, e.g. 1000 - 950 - 10 - 0 - 5 = 35.
    head.push_back(
        {"not settled", Count(s.samples - s.settled - s.invalid_op - s.zero_divide - s.overflow)});
    head.push_back({MathErrorMessage(TMathError::InvalidOp), Count(s.invalid_op)});
    head.push_back({MathErrorMessage(TMathError::ZeroDivide), Count(s.zero_divide)});
    head.push_back({MathErrorMessage(TMathError::Overflow), Count(s.overflow)});

    Rows table;
    table.push_back({"over the settled samples", "samples", "min", "5 %", "50 %", "95 %", "max"});
    for (const Figure& fig : kFigures) {
        // Reads the spread through the member pointer: &TMonteCarloSummary::settling_2 yields
        // s.settling_2.
        const TFigureSpread& spread = s.*fig.spread;
        std::vector<std::string> row = {fig.title, Count(spread.count)};
        for (std::string& cell : SpreadCells(spread, f, "-"))
            row.push_back(cell);
        table.push_back(row);
    }

    Rows worst;
    // The worst sample shows its index, its overshoot and its five drawn coefficients, labelled
    // with the same names as the nominal ones in the head block.
    if (s.worst) {
        worst.push_back({"worst sample by overshoot", Count(s.worst->index)});
        worst.push_back({"overshoot, %", FloatToStr(*s.worst->metrics.overshoot_percent, f)});
        for (int k = 0; k < 5; ++k)
            worst.push_back({names[k], FloatToStr(s.worst->C[k], f)});
    } else {
        worst.push_back({"worst sample by overshoot", "none"});
    }
    return AlignColumns(head) + "\n" + AlignColumns(table) + "\n" + AlignColumns(worst);
}

// One header line and one data line; names and cells are appended in step so that each name stands
// above its cell.
std::string FormatSummaryCsv(const TMonteCarloSummary& s, const TMonteCarloSettings& set,
                             int preset, const TFormatSettings& f) {
    std::vector<std::string> names = {"samples",    "seed",        "spread_percent",
                                      "preset",     "C1",          "C2",
                                      "C3",         "C4",          "C5",
                                      "mu",         "iv",          "nu",
                                      "Tnu",        "settled",     "not_settled",
                                      "invalid_op", "zero_divide", "overflow"};
    std::vector<std::string> cells = {Count(s.samples), std::to_string(set.seed),
                                      FloatToStr(set.spread_percent, f),
                                      preset >= 0 ? std::to_string(preset) : ""};
    for (double c : set.nominal)
        cells.push_back(FloatToStr(c, f));
    for (double x : {set.mu, set.iv, set.nu, set.Tnu})
        cells.push_back(FloatToStr(x, f));
    cells.push_back(Count(s.settled));
    cells.push_back(Count(s.samples - s.settled - s.invalid_op - s.zero_divide - s.overflow));
    cells.push_back(Count(s.invalid_op));
    cells.push_back(Count(s.zero_divide));
    cells.push_back(Count(s.overflow));
    for (const Figure& fig : kFigures) {
        // Six columns per figure: the sample count, then the five SpreadCells in the order of the
        // suffixes.
        for (const char* suffix : {"_count", "_min", "_p5", "_p50", "_p95", "_max"})
            names.push_back(std::string(fig.name) + suffix);
        const TFigureSpread& spread = s.*fig.spread;
        cells.push_back(Count(spread.count));
        for (std::string& cell : SpreadCells(spread, f, ""))
            cells.push_back(cell);
    }
    for (const char* name : {"worst_index", "worst_overshoot_percent", "worst_C1", "worst_C2",
                             "worst_C3", "worst_C4", "worst_C5"})
        names.push_back(name);
    if (s.worst) {
        cells.push_back(Count(s.worst->index));
        cells.push_back(FloatToStr(*s.worst->metrics.overshoot_percent, f));
        for (double c : s.worst->C)
            cells.push_back(FloatToStr(c, f));
    } else {
        // Without a worst sample the seven worst columns are padded with empty strings up to the
        // number of names, keeping the two lines the same width.
        cells.resize(names.size());
    }
    return CsvLine(names, f) + CsvLine(cells, f);
}

} // namespace pitchap::cli
