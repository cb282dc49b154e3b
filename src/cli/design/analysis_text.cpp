// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design/analysis_text.h"

#include "cli/design/result_text.h"
#include "core/text/number_text.h"

#include <cmath>
#include <optional>

namespace pitchap::cli {

namespace {

// Number text, except that an infinite margin reads "inf" (number text
// would give "+Inf") and one that could not be computed (NaN) reads as
// absent.
std::string Margin(double x, const TFormatSettings& f, const char* absent) {
    // NaN is tested first: it is neither infinite nor a number to print, and it turns into the
    // caller's absent text.
    if (std::isnan(x))
        return absent;
    if (std::isinf(x))
        return x > 0 ? "inf" : "-inf";
    return FloatToStr(x, f);
}

// A margin that does not exist (nullopt) reads the same as one that could not be computed.
std::string Margin(const std::optional<double>& x, const TFormatSettings& f, const char* absent) {
    return x ? Margin(*x, f, absent) : std::string(absent);
}

// One analysis quantity, given both as a labelled text row and as a CSV column by the same value
// function. kQuantities therefore fixes the order of both outputs, and AnalysisCsvHeader and
// AnalysisCsvCells line up.
struct TQuantity {
    const char* label;    // in the text
    const char* csv_name; // the CSV column
    std::string (*value)(const TClosedLoopAnalysis&, const TFormatSettings&, const char* absent);
};

// The quantities after the poles, in their order.
const TQuantity kQuantities[] = {
    {"stable", "stable",
     [](const TClosedLoopAnalysis& a, const TFormatSettings&, const char*) {
         // Stability is always known, so the absent text is ignored.
         return std::string(a.poles.stable ? "yes" : "no");
     }},
    {"gain margin, dB", "gain_margin_db",
     [](const TClosedLoopAnalysis& a, const TFormatSettings& f, const char* absent) {
         return Margin(a.margins.gain_margin_db, f, absent);
     }},
    {"phase crossover, rad/s", "phase_crossover_rad_s",
     [](const TClosedLoopAnalysis& a, const TFormatSettings& f, const char* absent) {
         return Margin(a.margins.phase_crossover_rad_s, f, absent);
     }},
    {"phase margin, deg", "phase_margin_deg",
     [](const TClosedLoopAnalysis& a, const TFormatSettings& f, const char* absent) {
         return Margin(a.margins.phase_margin_deg, f, absent);
     }},
    {"gain crossover, rad/s", "gain_crossover_rad_s",
     [](const TClosedLoopAnalysis& a, const TFormatSettings& f, const char* absent) {
         return Margin(a.margins.gain_crossover_rad_s, f, absent);
     }},
    {"delay margin, s", "delay_margin_s",
     [](const TClosedLoopAnalysis& a, const TFormatSettings& f, const char* absent) {
         return Margin(a.margins.delay_margin_s, f, absent);
     }},
    {"Euler growth per step", "euler_growth",
     [](const TClosedLoopAnalysis& a, const TFormatSettings& f, const char* absent) {
         return std::isnan(a.euler_growth) ? std::string(absent) : FloatToStr(a.euler_growth, f);
     }},
    {"largest Euler error", "euler_max_error",
     [](const TClosedLoopAnalysis& a, const TFormatSettings& f, const char* absent) {
         return a.euler_max_error ? FloatToStr(*a.euler_max_error, f) : std::string(absent);
     }},
};

} // namespace

// Builds two aligned tables separated by a blank line: the poles with their damping and natural
// frequency, then the quantities, the exact-response metrics and the caller's more_rows, in that
// order.
std::string FormatAnalysis(const TClosedLoopAnalysis& a, const TFormatSettings& f,
                           const std::vector<TTextRow>& more_rows) {
    std::vector<TTextRow> poles = {{"pole", "re", "im", "zeta", "wn, rad/s"}};
    for (std::size_t i = 0; i < a.poles.poles.size(); ++i) {
        const TPole& p = a.poles.poles[i];
        // Poles are numbered from 1 in the order the analysis holds them.
        poles.push_back({std::to_string(i + 1), FloatToStr(p.re, f), FloatToStr(p.im, f),
                         FloatToStr(p.zeta, f), FloatToStr(p.wn_rad_s, f)});
    }
    std::vector<TTextRow> rows;
    // In text an absent value reads "none"; the CSV cells use an empty text instead.
    for (const TQuantity& q : kQuantities)
        rows.push_back({q.label, q.value(a, f, "none")});
    // An exact response that overflowed has no figures: each is "none".
    for (TTextRow& row : MetricRows(a.exact_metrics, "exact ", f)) {
        if (!a.exact_finite)
            row[1] = "none";
        rows.push_back(std::move(row));
    }
    rows.insert(rows.end(), more_rows.begin(), more_rows.end());
    return AlignColumns(poles) + "\n" + AlignColumns(rows);
}

// The header always names four poles, so the cells match it only when the analysis holds four
// poles. For example, pole1_re, pole1_im, pole1_zeta and pole1_wn_rad_s come first, making sixteen
// pole names in all.
TTextRow AnalysisCsvHeader() {
    TTextRow names;
    for (int i = 1; i <= 4; ++i)
        for (const char* part : {"_re", "_im", "_zeta", "_wn_rad_s"})
            names.push_back("pole" + std::to_string(i) + part);
    for (const TQuantity& q : kQuantities)
        names.push_back(q.csv_name);
    for (std::string& name : MetricCsvHeader("exact_"))
        names.push_back(std::move(name));
    return names;
}

TTextRow AnalysisCsvCells(const TClosedLoopAnalysis& a, const TFormatSettings& f) {
    TTextRow cells;
    for (const TPole& p : a.poles.poles)
        for (double x : {p.re, p.im, p.zeta, p.wn_rad_s})
            cells.push_back(FloatToStr(x, f));
    for (const TQuantity& q : kQuantities)
        cells.push_back(q.value(a, f, ""));
    // Without a finite exact response each metric cell is left empty rather than dropped, so the
    // columns after it keep their places.
    for (std::string& cell : MetricCsvCells(a.exact_metrics, f))
        cells.push_back(a.exact_finite ? std::move(cell) : std::string());
    return cells;
}

} // namespace pitchap::cli
