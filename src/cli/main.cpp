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
#include "cli/tuning_view.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/analysis/regime_cross_table.h"
#include "core/files/report_file.h"
#include "core/files/sample_store.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/model/fp_environment.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"
#include "core/text/format_settings.h"
#include "core/text/number_text.h"
#include "core/text/safe_text.h"
#include "core/tuning/hand_set_design.h"
#include "core/tuning/robustness_peaks.h"
#include "core/version.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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
    double CC[5];
    for (int i = 0; i < 5; ++i)
        CC[i] = StrToFloat(texts[static_cast<std::size_t>(i)], format);
    double MUV = 0, IV = 0, NUV = 0, TNU = 0;
    TController().CalcParam(CC[0], CC[1], CC[2], CC[3], CC[4], MUV, IV, NUV, TNU);
    if (set.Any()) {
        const TTunedDesign tuned = WithHandSetRatios(CC, MUV, IV, NUV, TNU, set);
        MUV = tuned.loop.mu, IV = tuned.loop.iv, NUV = tuned.loop.nu;
        TNU = CheckedTnu(tuned, set);
    }
    try {
        if (analysis) {
            double peak_command = 0;
            SimulateStepResponse(CC[0], CC[1], CC[2], CC[3], CC[4], MUV, IV, NUV, Teta,
                                 peak_command);
            d.result.robustness.peak_command = peak_command;
        } else {
            SimulateStepResponse(CC[0], CC[1], CC[2], CC[3], CC[4], MUV, IV, NUV, Teta);
        }
        d.result.metrics = ComputeStepMetrics(Teta);
    } catch (const EMathError& e) {
        if (!analysis && !keep_run_error)
            throw;
        d.result.simulation_error = e.Message();
    }
    std::copy(CC, CC + 5, d.result.C);
    d.result.mu = MUV, d.result.iv = IV, d.result.nu = NUV, d.result.Tnu = TNU;
    if (!d.result.simulation_error)
        NoteNanResponse(d.result, Teta);
    if (analysis) {
        const TDesign loop{CC[0], CC[1], CC[2], CC[3], CC[4], MUV, IV, NUV};
        d.result.analysis = AnalyseDesign(loop, d.result.simulation_error ? nullptr : &Teta);
        d.result.robustness.peaks = RobustnessPeaks(loop);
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
    const TDesignSet design{field(r.C[0]), field(r.C[1]), field(r.C[2]),
                            field(r.C[3]), field(r.C[4]), field(r.mu),
                            field(r.iv),   field(r.nu),   field(r.Tnu)};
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
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "pitchap-cli: cannot write to standard output: %s\n",
                     std::strerror(errno));
        return kExitError;
    }
    return 0;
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
