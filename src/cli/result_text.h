// The text pitchap-cli prints for its designs: an aligned table for people,
// or CSV for scripts. Numbers are number text under the given settings.
#pragma once

#include "format_settings.h"
#include "step_metrics.h"

#include <optional>
#include <string>
#include <vector>

namespace pitchap::cli {

struct TDesignResult {
    int preset = -1; // the flight regime, or -1 for coefficients given as text
    double C[5]{};
    double mu = 0, iv = 0, nu = 0, Tnu = 0;
    TStepMetrics metrics;
    // The time of the first NaN sample; a response with one has no peak,
    // peak time or overshoot (nan_response.h).
    std::optional<double> nan_from_s;
};

// One design: a two-column table, one quantity per line; a response that
// turns into NaN gets the line "response  NaN from t = <time> s".
std::string FormatDesign(const TDesignResult& result, const TFormatSettings& format);

// Several designs: one row per design under a heading row.
std::string FormatDesignTable(const std::vector<TDesignResult>& results,
                              const TFormatSettings& format);

// A header line and one line per design. Fields are separated by ';' when
// the decimal separator is ',' and by ',' otherwise; an absent figure is an
// empty field. The last field, nan_from_s, is the time of the first NaN
// sample.
std::string FormatCsv(const std::vector<TDesignResult>& results, const TFormatSettings& format);

} // namespace pitchap::cli
