// SPDX-License-Identifier: GPL-3.0-or-later
// The text pitchap-cli prints for its designs: an aligned table for people,
// or CSV for scripts. Numbers are number text under the given settings.
#pragma once

#include "cli/design/robustness_text.h"
#include "cli/output/text_table.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/model/design.h"
#include "core/model/step_metrics.h"
#include "core/text/format_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace pitchap::cli {

struct TDesignResult {
    int preset = -1;      // the flight regime, or -1 for coefficients given as text
    TDesign design;       // the coefficients and the gear ratios used
    TStepMetrics metrics; // of the Euler run, when it completed
    // The time of the first NaN sample; a response with one has no peak,
    // peak time or overshoot (nan_response.h).
    std::optional<double> nan_from_s;
    // The Euler run's error message when the design succeeded but the run
    // failed; the Euler figures are then printed as missing.
    std::optional<std::string> simulation_error;
    std::optional<TClosedLoopAnalysis> analysis; // asked for with --analysis
    TRobustnessFigures robustness;               // with the analysis
};

// One design: a two-column table, one quantity per line, then the analysis;
// a response that turns into NaN gets the line "response  NaN from t = <time> s".
std::string FormatDesign(const TDesignResult& result, const TFormatSettings& format);

// Several designs: one row per design under a heading row, then the
// analysis of each design. A design whose run failed has "run failed" for
// every figure and the error's message at the end of its row.
std::string FormatDesignTable(const std::vector<TDesignResult>& results,
                              const TFormatSettings& format);

// The columns of the CSV form up to final_value, and the cells of one
// design under them (the figures empty when its Euler run failed).
std::vector<std::string> CsvColumnNames();
std::vector<std::string> CsvCells(const TDesignResult& result, const TFormatSettings& format);

// A text as one CSV cell: in double quotes, its quotes doubled, when it holds
// the field separator, a quote or a line end; else as it is.
std::string CsvText(const std::string& text, const TFormatSettings& format);

// A header line and one line per design: the columns above, nan_from_s (the
// time of the first NaN sample), then the analysis columns when the designs
// have them. Fields are separated by ';' when the decimal separator is ','
// and by ',' otherwise; an absent figure is an empty field.
std::string FormatCsv(const std::vector<TDesignResult>& results, const TFormatSettings& format);

// The figures of a step response: label and value per line, each label
// after the prefix; an absent figure in words ("not reached", ...).
std::vector<TTextRow> MetricRows(const TStepMetrics& m, const std::string& prefix,
                                 const TFormatSettings& format);

// The same figures as CSV: column names after the prefix, and the cells
// (empty for an absent figure).
TTextRow MetricCsvHeader(const std::string& prefix);
TTextRow MetricCsvCells(const TStepMetrics& m, const TFormatSettings& format);

} // namespace pitchap::cli
