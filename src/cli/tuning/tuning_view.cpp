// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tuning/tuning_view.h"

#include "cli/design/one_design.h"
#include "cli/output/text_table.h"
#include "core/text/number_text.h"
#include "core/tuning/frequency_response.h"
#include "core/tuning/hand_set_design.h"
#include "core/tuning/root_locus.h"
#include "core/tuning/stability_ranges.h"

#include <cmath>
#include <stdexcept>

namespace pitchap::cli {

namespace {

// Builds the design the command line (or the project) asks for, then lets hand-set gear ratios
// replace the computed ones. t.loop is the loop every view analyses, while t.designed keeps the
// computed ratios. Errors from the design step propagate out of here.
TTunedDesign Design(const TCommandLine& cl, const TProject* project, const TFormatSettings& f) {
    const TOneDesign one = OneDesignOf(cl, project, f);
    return DesignWithHandSetRatios(one.coefficients, one.set);
}

// The tables under a short account of the design.
std::string WithDesign(const TTunedDesign& t, const std::string& heading,
                       const std::vector<TTextRow>& table, const TFormatSettings& f) {
    // The ratios listed are those of t.loop, the ones the tables below were computed from, whether
    // designed or set by hand.
    const std::vector<TTextRow> ratios = {{"mu", NumberCell(t.loop.mu, f)},
                                          {"iv", NumberCell(t.loop.iv, f)},
                                          {"nu", NumberCell(t.loop.nu, f)}};
    return AlignColumns(ratios) + "\n" + heading + "\n" + AlignColumns(table);
}

// The rows as CSV lines, or as a table under the design's account.
std::string CsvOrWithDesign(bool csv, const TTunedDesign& t, const std::string& heading,
                            const std::vector<TTextRow>& rows, const TFormatSettings& f) {
    // CSV output carries no design account; each row, the header row included, becomes one
    // CsvLine.
    if (!csv)
        return WithDesign(t, heading, rows, f);
    std::string out;
    for (const TTextRow& row : rows)
        out += CsvLine(row, f);
    return out;
}

std::string RootLocusView(const TTunedDesign& t, TGearRatio g, bool csv, const TFormatSettings& f) {
    const TDesign& d = t.loop;
    // The designed value of the chosen ratio, the fallback base of the span when the loop's own
    // value is 0.
    const double designed = g == TGearRatio::Mu   ? t.designed.mu
                            : g == TGearRatio::Iv ? t.designed.iv
                                                  : t.designed.nu;
    // The span runs to 10 times the ratio's value (the designed one where
    // that value is 0); past the largest double there is no span to show.
    const double end = RootLocusEnd(GearRatioOf(d, g), designed);
    if (std::isinf(end)) {
        // The message names the same base RootLocusEnd scaled, so the user sees which value made
        // the span overflow.
        const double base = GearRatioOf(d, g) != 0.0 ? GearRatioOf(d, g) : designed;
        throw EWrongUsage("--root-locus " + std::string(GearRatioName(g)) +
                          ": the span from 0 to 10 times " + NumberCell(base, f) +
                          " is beyond the largest number");
    }
    // 200 sample values over the span, with the ratio's stability ranges passed so that their end
    // points can be placed on the locus as boundary points.
    const TRootLocus locus = RootLocus(d, g, end, 200, StabilityRanges(d, g));
    std::vector<TTextRow> rows;
    // Header row: "gain_value" in CSV, the ratio's own name in text.
    rows.push_back(csv ? TTextRow{"gain_value"} : TTextRow{std::string(GearRatioName(g))});
    // Two columns per pole, for four poles. part[1] is 'r' for "_re" and 'i' for "_im"; for
    // example, i = 2 gives "pole2_re" and "pole2_im" in CSV, or "pole 2 re" and "pole 2 im" in
    // text.
    for (int i = 1; i <= 4; ++i)
        for (const char* part : {"_re", "_im"})
            rows.back().push_back(csv ? "pole" + std::to_string(i) + part
                                      : "pole " + std::to_string(i) +
                                            (part[1] == 'r' ? " re" : " im"));
    rows.back().push_back("stable");
    for (const TLocusPoint& p : locus.points) {
        TTextRow row = {NumberCell(p.value, f)};
        // Each point adds eight cells after its value, one re and one im per pole, matching the
        // eight header columns.
        for (const TPole& pole : p.poles.poles) {
            row.push_back(NumberCell(pole.re, f));
            row.push_back(NumberCell(pole.im, f));
        }
        // "boundary" appears only in text. In CSV a boundary point that is not stable is written
        // "no", keeping the column to yes/no.
        row.push_back(p.stable ? "yes" : !csv && p.boundary ? "boundary" : "no");
        rows.push_back(std::move(row));
    }
    return CsvOrWithDesign(csv, t,
                           "root locus of " + std::string(GearRatioName(g)) + " from 0 to " +
                               NumberCell(locus.end, f) + ", the others fixed:",
                           rows, f);
}

std::string StabilityRangesView(const TTunedDesign& t, bool csv, const TFormatSettings& f) {
    std::vector<TTextRow> rows;
    // The text adds a value column holding the ratio's current value, repeated on every interval
    // row of that ratio.
    rows.push_back(csv ? TTextRow{"gear_ratio", "from", "to"}
                       : TTextRow{"gear ratio", "value", "stable from", "to"});
    for (TGearRatio g : AllGearRatios) {
        const auto ranges = StabilityRanges(t.loop, g);
        const std::string name(GearRatioName(g));
        const std::string value = NumberCell(GearRatioOf(t.loop, g), f);
        // One row per stable interval, so a ratio stable on several disjoint intervals gets
        // several rows.
        for (const TStabilityInterval& r : ranges)
            rows.push_back(csv ? TTextRow{name, NumberCell(r.from, f), NumberCell(r.to, f)}
                               : TTextRow{name, value, NumberCell(r.from, f), NumberCell(r.to, f)});
        // A ratio with no stable interval gets a "never stable" row in text only; in CSV it simply
        // has no rows.
        if (ranges.empty() && !csv)
            rows.push_back({name, value, "never stable", ""});
    }
    return CsvOrWithDesign(csv, t,
                           "values of each gear ratio, the others fixed, for a stable loop "
                           "(open intervals):",
                           rows, f);
}

std::string FrequencyResponseView(const TTunedDesign& t, bool csv, const TFormatSettings& f) {
    std::vector<TTextRow> rows;
    rows.push_back(csv ? TTextRow{"omega_rad_s", "l_re", "l_im", "l_mag_db", "l_phase_deg",
                                  "s_mag_db", "t_mag_db"}
                       : TTextRow{"omega, rad/s", "L re", "L im", "|L|, dB", "arg L, deg",
                                  "|S|, dB", "|T|, dB"});
    // 400 frequencies from 0.001 to 1000 rad/s.
    for (const TFrequencyPoint& p : FrequencyResponse(t.loop, 1e-3, 1e3, 400)) {
        // Ratios or coefficients so large that L overflows (or NaN ones)
        // leave nothing to show.
        if (!std::isfinite(p.L.real()) || !std::isfinite(p.L.imag()) ||
            !std::isfinite(p.l_phase_deg) || std::isnan(p.l_mag_db) || std::isnan(p.s_mag_db) ||
            std::isnan(p.t_mag_db))
            throw std::runtime_error("pitchap-cli: the loop cannot be evaluated: L(jω) is not a "
                                     "finite number at ω = " +
                                     NumberCell(p.omega_rad_s, f) + " rad/s");
        rows.push_back({NumberCell(p.omega_rad_s, f), NumberCell(p.L.real(), f),
                        NumberCell(p.L.imag(), f), NumberCell(p.l_mag_db, f),
                        NumberCell(p.l_phase_deg, f), NumberCell(p.s_mag_db, f),
                        NumberCell(p.t_mag_db, f)});
    }
    // The heading says where the loop is broken, so L, S and T are read as quantities at the
    // elevator.
    return CsvOrWithDesign(csv, t, "frequency response of the loop broken at the elevator:", rows,
                           f);
}

} // namespace

std::string TuningViewText(const TCommandLine& cl, const TProject* project,
                           const TFormatSettings& f) {
    // The design is built before any view is chosen, so a design error is raised whichever view
    // was asked for.
    const TTunedDesign t = Design(cl, project, f);
    // The root locus takes precedence over the stability ranges. The frequency response is the
    // view shown when neither is set.
    if (cl.tuning.root_locus)
        return RootLocusView(t, *cl.tuning.root_locus, cl.csv, f);
    if (cl.tuning.stability_ranges)
        return StabilityRangesView(t, cl.csv, f);
    return FrequencyResponseView(t, cl.csv, f);
}

} // namespace pitchap::cli
