// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design/design_run.h"

#include "cli/design/nan_response.h"
#include "cli/design/one_design.h"
#include "cli/design/result_text.h"
#include "cli/output/file_failure.h"
#include "cli/output/standard_output.h"
#include "cli/project/project_files.h"
#include "cli/project/saved_project.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/files/points_file.h"
#include "core/files/report_file.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"
#include "core/text/number_text.h"
#include "core/tuning/hand_set_design.h"
#include "core/tuning/robustness_peaks.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace pitchap::cli {

namespace {

int Printed(const std::string& text) {
    return TryWriteToStandardOutput(text) ? 0 : 1;
}

struct TBuiltDesign {
    TDesignResult result;
    const TSampleArray* samples = nullptr; // the response, while the array holds it
};

// Build as the window runs it: the gear ratios designed for the
// coefficients (read from their texts in field order by the caller), the
// response simulated into samples (one array reused for every design: a
// fresh one per design costs more in zeroed pages than the simulation).
// With analysis, a failed simulation is kept in the result instead of
// raised, and the design is analysed all the same; so it is with
// keep_run_error, where one design's failed run leaves the others' rows.
// Gear ratios set by hand take the designed ones' places.
TBuiltDesign Build(const TCoefficients& coefficients, int preset, bool analysis,
                   bool keep_run_error, const THandSetRatios& set, TSampleArray& samples) {
    TBuiltDesign d;
    d.samples = &samples;
    d.result.preset = preset;
    TDesign& design = d.result.design;
    design = DesignFor(coefficients);
    if (set.Any()) {
        const TTunedDesign tuned = WithHandSetRatios(design, design, set);
        design.mu = tuned.loop.mu, design.iv = tuned.loop.iv, design.nu = tuned.loop.nu;
        design.Tnu = CheckedTnu(tuned, set);
    }
    try {
        if (analysis) {
            double peak_command = 0;
            SimulateStepResponse(design, samples, peak_command);
            d.result.robustness.peak_command = peak_command;
        } else {
            SimulateStepResponse(design, samples);
        }
        d.result.metrics = ComputeStepMetrics(samples);
    } catch (const EMathError& e) {
        if (!analysis && !keep_run_error)
            throw;
        d.result.simulation_error = e.Message();
    }
    if (!d.result.simulation_error)
        NoteNanResponse(d.result, samples);
    if (analysis) {
        d.result.analysis = AnalyseDesign(design, d.result.simulation_error ? nullptr : &samples);
        d.result.robustness.peaks = RobustnessPeaks(design);
    }
    return d;
}

// Save as the window runs it after that Build: every value read back from
// the text its field shows, the report first, then the points.
void Save(const TBuiltDesign& d, const std::string& folder, const TFormatSettings& format) {
    auto field = [&format](double x) { return StrToFloat(FloatToStr(x, format), format); };
    const TDesignResult& r = d.result;
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    const TDesign& v = r.design;
    const TDesign design{{field(v.C1), field(v.C2), field(v.C3), field(v.C4), field(v.C5)},
                         {field(v.mu), field(v.iv), field(v.nu), field(v.Tnu)}};
    NameFileOnFailure(base + "123.txt", [&] { WriteReportFile(base + "123.txt", design, format); });
    NameFileOnFailure(base + "456.txt",
                      [&] { WritePointsFile(base + "456.txt", *d.samples, format); });
}

TCoefficients CoefficientsOfTexts(const std::vector<std::string>& texts,
                                  const TFormatSettings& format) {
    TCoefficients coefficients;
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        coefficients[i] = StrToFloat(texts[i], format);
    return coefficients;
}

} // namespace

std::vector<std::string> RegimeTexts(int preset, const TFormatSettings& format) {
    std::vector<std::string> texts;
    for (double c : FlightRegimes[static_cast<std::size_t>(preset)].C)
        texts.push_back(FloatToStr(c, format));
    return texts;
}

int RunDesignCommand(const TCommandLine& cl, const TProject* project,
                     const TFormatSettings& format) {
    const auto samples = std::make_unique<TSampleArray>();
    std::vector<TBuiltDesign> designs;
    std::optional<TOneDesign> one;
    if (cl.mode == TCommandLine::Mode::AllPresets) {
        for (int n = 0; n < static_cast<int>(FlightRegimes.size()); ++n)
            designs.push_back(Build(CoefficientsOfTexts(RegimeTexts(n, format), format), n,
                                    cl.analysis, true, cl.tuning.ratios, *samples));
    } else {
        one = OneDesignOf(cl, project, format);
        designs.push_back(
            Build(one->coefficients, one->preset, cl.analysis, false, one->set, *samples));
    }
    const bool simulated = !designs.front().result.simulation_error;
    if (cl.out_folder && simulated)
        Save(designs.front(), *cl.out_folder, format);
    if (cl.save_project_file && simulated)
        WriteProjectOption(*cl.save_project_file,
                           DesignProject(*one, designs.front().result.design, project));

    std::vector<TDesignResult> results;
    for (const TBuiltDesign& d : designs)
        results.push_back(d.result);
    const int printed = cl.csv ? Printed(FormatCsv(results, format))
                        : cl.mode == TCommandLine::Mode::AllPresets
                            ? Printed(FormatDesignTable(results, format))
                            : Printed(FormatDesign(results.front(), format));
    // A failed simulation, kept for the analysis or the other regimes'
    // rows, is still an error; among the regimes, named with its regime.
    int status = printed;
    for (const TDesignResult& r : results) {
        if (!r.simulation_error)
            continue;
        if (cl.mode == TCommandLine::Mode::AllPresets)
            std::fprintf(stderr, "regime %d: ", r.preset);
        std::fprintf(stderr, "%s\n", r.simulation_error->c_str());
        status = 1;
    }
    return status;
}

} // namespace pitchap::cli
