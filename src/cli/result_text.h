// The text pitchap-cli prints for its designs: an aligned table for people,
// or CSV for scripts. Numbers are number text under the given settings.
#pragma once

#include "format_settings.h"
#include "step_metrics.h"

#include <string>
#include <vector>

namespace pitchap::cli {

struct TDesignResult {
    int preset = -1; // the flight regime, or -1 for coefficients given as text
    double C[5]{};
    double mu = 0, iv = 0, nu = 0, Tnu = 0;
    TStepMetrics metrics;
};

// Lines of cells, each column as wide as its widest cell, two blanks apart.
std::string AlignColumns(const std::vector<std::vector<std::string>>& rows);

// One design: a two-column table, one quantity per line.
std::string FormatDesign(const TDesignResult& result, const TFormatSettings& format);

// Several designs: one row per design under a heading row.
std::string FormatDesignTable(const std::vector<TDesignResult>& results,
                              const TFormatSettings& format);

// The columns of the CSV form, and the cells of one design under them.
std::vector<std::string> CsvColumnNames();
std::vector<std::string> CsvCells(const TDesignResult& result, const TFormatSettings& format);

// A text as one CSV cell: in double quotes, its quotes doubled, when it holds
// the field separator, a quote or a line end; else as it is.
std::string CsvText(const std::string& text, const TFormatSettings& format);

// Cells joined into one CSV line (with its line end) under the settings.
std::string CsvLine(const std::vector<std::string>& cells, const TFormatSettings& format);

// A header line and one line per design. Fields are separated by ';' when
// the decimal separator is ',' and by ',' otherwise; an absent figure is an
// empty field.
std::string FormatCsv(const std::vector<TDesignResult>& results, const TFormatSettings& format);

} // namespace pitchap::cli
