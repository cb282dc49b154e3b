// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli: the design, simulation and files of the window, from a shell.
#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/cross_regimes_text.h"
#include "cli/file_failure.h"
#include "cli/merge_run.h"
#include "cli/monte_carlo_run.h"
#include "cli/nan_response.h"
#include "cli/regime_tuning_run.h"
#include "cli/result_text.h"
#include "cli/standard_output.h"
#include "cli/tuning_view.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/analysis/regime_cross_table.h"
#include "core/files/report_file.h"
#include "core/files/sample_store.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/model/fp_environment.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"
#include "core/text/format_settings.h"
#include "core/text/number_text.h"
#include "core/text/safe_text.h"
#include "core/tuning/hand_set_design.h"
#include "core/tuning/robustness_peaks.h"
#include "core/version.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace pitchap;
using namespace pitchap::cli;

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

struct Design {
    TDesignResult result;
    const TSampleArray* Teta = nullptr; // the samples, while Teta holds them
};

// Build as the window runs it: the coefficient texts read in field order,
// the gear ratios designed, the response simulated into Teta (one array
// reused for every design: a fresh one per design costs more in zeroed pages
// than the simulation).
// With analysis, a failed simulation is kept in the result instead of
// raised, and the design is analysed all the same; so it is with
// keep_run_error, where one design's failed run leaves the others' rows.
// Gear ratios set by hand take the designed ones' places.
Design Build(const std::vector<std::string>& texts, int preset, bool analysis, bool keep_run_error,
             const THandSetRatios& set, TSampleArray& Teta, const TFormatSettings& format) {
    Design d;
    d.Teta = &Teta;
    d.result.preset = preset;
    TCoefficients coefficients;
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        coefficients[i] = StrToFloat(texts[i], format);
    TDesign& design = d.result.design;
    design = DesignFor(coefficients);
    if (set.Any()) {
        const double C[5] = {design.C1, design.C2, design.C3, design.C4, design.C5};
        const TTunedDesign tuned =
            WithHandSetRatios(C, design.mu, design.iv, design.nu, design.Tnu, set);
        design.mu = tuned.loop.mu, design.iv = tuned.loop.iv, design.nu = tuned.loop.nu;
        design.Tnu = CheckedTnu(tuned, set);
    }
    try {
        if (analysis) {
            double peak_command = 0;
            SimulateStepResponse(design.C1, design.C2, design.C3, design.C4, design.C5, design.mu,
                                 design.iv, design.nu, Teta, peak_command);
            d.result.robustness.peak_command = peak_command;
        } else {
            SimulateStepResponse(design.C1, design.C2, design.C3, design.C4, design.C5, design.mu,
                                 design.iv, design.nu, Teta);
        }
        d.result.metrics = ComputeStepMetrics(Teta);
    } catch (const EMathError& e) {
        if (!analysis && !keep_run_error)
            throw;
        d.result.simulation_error = e.Message();
    }
    if (!d.result.simulation_error)
        NoteNanResponse(d.result, Teta);
    if (analysis) {
        d.result.analysis = AnalyseDesign(design, d.result.simulation_error ? nullptr : &Teta);
        d.result.robustness.peaks = RobustnessPeaks(design);
    }
    return d;
}

// The texts the window's coefficient fields show for a flight regime.
std::vector<std::string> RegimeTexts(int preset, const TFormatSettings& format) {
    std::vector<std::string> texts;
    for (double c : FlightRegimes[static_cast<std::size_t>(preset)].C)
        texts.push_back(FloatToStr(c, format));
    return texts;
}

// Save as the window runs it after that Build: every value read back from
// the text its field shows, the report first, then the points.
void Save(const Design& d, const std::string& folder, const TFormatSettings& format) {
    auto field = [&format](double x) { return StrToFloat(FloatToStr(x, format), format); };
    const TDesignResult& r = d.result;
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    const TDesign& v = r.design;
    const TDesignSet design{field(v.C1), field(v.C2), field(v.C3), field(v.C4), field(v.C5),
                            field(v.mu), field(v.iv), field(v.nu), field(v.Tnu)};
    NameFileOnFailure(base + "123.txt", [&] { WriteReportFile(base + "123.txt", design, format); });
    NameFileOnFailure(base + "456.txt",
                      [&] { WritePointsFile(base + "456.txt", *d.Teta, format); });
}

// One line naming the fault, and where the usage is: the whole text would
// bury the line that matters.
int WrongUsage(const std::string& problem) {
    std::fprintf(stderr, "pitchap-cli: %s\n%s\n", SafeText(problem).c_str(), UsageHint);
    return kExitUsage;
}

int Print(const std::string& text) {
    return TryWriteToStandardOutput(text) ? 0 : kExitError;
}

} // namespace

int main(int argc, char** argv) {
    SetUpFloatingPointEnvironment();
    // A pipe or FIFO whose reader has gone is a failed write with a message
    // (EPIPE), not a silent end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    // The locale's number format, for every number text read or written.
    const TFormatSettings format = ReadFormatSettings();

    std::string problem;
    const auto cl =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), format, &problem);
    if (!cl)
        return WrongUsage(problem);
    if (cl->mode == TCommandLine::Mode::Help)
        return Print(UsageText);
    if (cl->mode == TCommandLine::Mode::Version)
        return Print(std::string("pitchap-cli ") + Version + "\n");

    try {
        const auto Teta = std::make_unique<TSampleArray>();
        std::vector<Design> designs;
        switch (cl->mode) {
        case TCommandLine::Mode::Coefficients:
            designs.push_back(Build(cl->coefficient_texts, -1, cl->analysis, false,
                                    cl->tuning.ratios, *Teta, format));
            break;
        case TCommandLine::Mode::Preset:
            designs.push_back(Build(RegimeTexts(cl->preset, format), cl->preset, cl->analysis,
                                    false, cl->tuning.ratios, *Teta, format));
            break;
        case TCommandLine::Mode::AllPresets:
            for (int n = 0; n < static_cast<int>(FlightRegimes.size()); ++n)
                designs.push_back(Build(RegimeTexts(n, format), n, cl->analysis, true,
                                        cl->tuning.ratios, *Teta, format));
            break;
        case TCommandLine::Mode::CrossRegimes: {
            const TRegimeCrossTable table = ComputeRegimeCrossTable();
            return Print(cl->csv ? FormatCrossRegimesCsv(table, format)
                                 : FormatCrossRegimes(table, format));
        }
        case TCommandLine::Mode::Batch:
            RunBatchCommand(*cl, format);
            return 0;
        case TCommandLine::Mode::MonteCarlo:
            RunMonteCarloCommand(*cl, format);
            return 0;
        case TCommandLine::Mode::Merge:
            RunMergeCommand(*cl, format);
            return 0;
        case TCommandLine::Mode::Tuning:
            return Print(TuningViewText(*cl, format));
        case TCommandLine::Mode::TuneRegimes:
            return RunRegimeTuningCommand(*cl, format);
        case TCommandLine::Mode::Help:
        case TCommandLine::Mode::Version:
            break;
        }
        const bool simulated = !designs.front().result.simulation_error;
        if (cl->out_folder && simulated)
            Save(designs.front(), *cl->out_folder, format);

        std::vector<TDesignResult> results;
        for (const Design& d : designs)
            results.push_back(d.result);
        const int printed = cl->csv ? Print(FormatCsv(results, format))
                            : cl->mode == TCommandLine::Mode::AllPresets
                                ? Print(FormatDesignTable(results, format))
                                : Print(FormatDesign(results.front(), format));
        // A failed simulation, kept for the analysis or the other regimes'
        // rows, is still an error; among the regimes, named with its regime.
        int status = printed;
        for (const TDesignResult& r : results) {
            if (!r.simulation_error)
                continue;
            if (cl->mode == TCommandLine::Mode::AllPresets)
                std::fprintf(stderr, "regime %d: ", r.preset);
            std::fprintf(stderr, "%s\n", r.simulation_error->c_str());
            status = kExitError;
        }
        return status;
    } catch (const EWrongUsage& e) {
        return WrongUsage(e.what());
    } catch (const EFileFailure& e) {
        std::fprintf(stderr, "pitchap-cli: %s\n", e.what());
        return kExitError;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", SafeText(e.Message()).c_str());
        return kExitError;
    } catch (const std::bad_alloc&) {
        std::fputs("pitchap-cli: not enough memory\n", stderr);
        return kExitError;
    } catch (const std::exception& e) {
        // The program's own messages start with its name; any other is
        // named as the program's.
        const std::string what = e.what();
        if (what.starts_with("pitchap-cli: "))
            std::fprintf(stderr, "%s\n", what.c_str());
        else
            std::fprintf(stderr, "pitchap-cli: %s\n", SafeText(what).c_str());
        return kExitError;
    }
}
