// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design/cross_regimes_text.h"

#include "cli/output/text_table.h"
#include "core/text/number_text.h"

#include <optional>

namespace pitchap::cli {

namespace {

// The dash marks a cell whose run failed or whose response did not settle within 5 %. Both tables
// use it, so even an unsettled response's overshoot is hidden.
constexpr const char* kNotSettled = "–"; // U+2013

// One 8 x 8 table of a figure that only means something for a settled response.
std::string CrossTable(const TRegimeCrossTable& table, const std::string& title,
                       std::optional<double> (*figure)(const TStepMetrics&),
                       const TFormatSettings& f) {
    // rows[0] is the heading: a corner label, then one column number per flight regime.
    // AlignColumns later pads every row to common widths.
    std::vector<TTextRow> rows;
    TTextRow heading = {"design \\ flight"};
    for (int j = 0; j < RegimeCount; ++j)
        heading.push_back(std::to_string(j));
    rows.push_back(std::move(heading));
    // Row i lists design i's flights in table order, so table.flights[i][j] lands under column j.
    for (int i = 0; i < RegimeCount; ++i) {
        TTextRow row = {std::to_string(i)};
        for (const TRegimeFlight& flight : table.flights[static_cast<std::size_t>(i)]) {
            // A failed run has no metrics and counts as unsettled. figure is called only for a
            // settled response, so a settled response with no overshoot still shows the dash.
            const bool settled = flight.metrics && flight.metrics->settling_time_5_s;
            const std::optional<double> x = settled ? figure(*flight.metrics) : std::nullopt;
            row.push_back(x ? FloatToStr(*x, f) : kNotSettled);
        }
        rows.push_back(std::move(row));
    }
    // The title line sits directly above its table. FormatCrossRegimes adds the blank line between
    // the two tables.
    return title + "\n" + AlignColumns(rows);
}

} // namespace

std::string FormatCrossRegimes(const TRegimeCrossTable& table, const TFormatSettings& f) {
    std::string out = "Gear ratios designed for regime i (row), flown in regime j (column).\n\n";
    out += CrossTable(
        table, "overshoot, %", [](const TStepMetrics& m) { return m.overshoot_percent; }, f);
    out += "\n";
    out += CrossTable(
        table, "settling time 5 %, s", [](const TStepMetrics& m) { return m.settling_time_5_s; },
        f);
    // Failed runs are gathered design by design, then flight by flight. They are listed after both
    // tables, with each run's error text, only when at least one exists.
    std::string failures;
    for (int i = 0; i < RegimeCount; ++i)
        for (int j = 0; j < RegimeCount; ++j) {
            const TRegimeFlight& flight =
                table.flights[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (!flight.metrics)
                failures += "design " + std::to_string(i) + " in regime " + std::to_string(j) +
                            ": " + flight.error + "\n";
        }
    if (!failures.empty())
        out += "\nRuns that failed:\n" + failures;
    // A legend that maps each regime number used in the rows and columns to its name.
    out += "\nRegimes:\n";
    for (int i = 0; i < RegimeCount; ++i)
        out += std::to_string(i) + "  " +
               std::string(FlightRegimes[static_cast<std::size_t>(i)].name) + "\n";
    return out;
}

std::string FormatCrossRegimesCsv(const TRegimeCrossTable& table, const TFormatSettings& f) {
    // An absent figure becomes an empty field rather than the dash the text tables use.
    auto figure = [&f](const std::optional<double>& x) {
        return x ? FloatToStr(*x, f) : std::string();
    };
    std::string out = CsvLine({"design_regime", "flight_regime", "overshoot_percent",
                               "settling_time_5_s", "settling_time_2_s", "peak", "final_value"},
                              f);
    for (int i = 0; i < RegimeCount; ++i)
        for (int j = 0; j < RegimeCount; ++j) {
            const TRegimeFlight& flight =
                table.flights[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            TTextRow row = {std::to_string(i), std::to_string(j)};
            // A failed run keeps its two index cells, and resize(7) pads the five figure columns
            // with empty strings, so every line has seven fields.
            if (const auto& m = flight.metrics) {
                for (const auto& x : {m->overshoot_percent, m->settling_time_5_s,
                                      m->settling_time_2_s, m->peak_value})
                    row.push_back(figure(x));
                // final_value is not optional in the metrics, so it is printed without a check.
                row.push_back(FloatToStr(m->final_value, f));
            } else {
                row.resize(7);
            }
            out += CsvLine(row, f);
        }
    return out;
}

} // namespace pitchap::cli
