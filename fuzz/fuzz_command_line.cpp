// SPDX-License-Identifier: GPL-3.0-or-later
// Any argument list (the input split at NUL bytes): the command line either
// says what to do, and that holds together (five coefficients, a regime of
// the table, counts and shares within their bounds, file names that name a
// file, the robust tuning's options with --tune-regimes), or it is refused
// with a problem to show. It never crashes.
#include "cli/options/command_line.h"
#include "core/uncertainty/monte_carlo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds)
        Fail(what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using pitchap::cli::TCommandLine;
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (size == 0)
        args.clear();
    std::string problem;
    const auto cl =
        pitchap::cli::ParseCommandLine(args, pitchap::TFormatSettings{'.', ','}, &problem);
    if (!cl) {
        Check(!problem.empty(), "refused without a problem");
        return 0;
    }
    using Mode = TCommandLine::Mode;
    const pitchap::cli::TRunOptions& run = cl->run;
    // One design comes from five coefficients, a regime or a project file.
    const bool project = cl->project_file.has_value();
    if (project)
        Check(!cl->project_file->empty(), "a project without a file name");
    if (cl->mode == Mode::Coefficients)
        Check((cl->coefficient_texts.size() == 5) != project, "not five coefficients or a project");
    if (cl->mode == Mode::Preset)
        Check(!project, "a regime and a project");
    if (cl->mode == Mode::Preset)
        Check(cl->preset >= 0 && cl->preset <= 7, "a regime outside the table");
    if (cl->mode == Mode::MonteCarlo) {
        Check(run.monte_carlo && *run.monte_carlo >= 1 &&
                  *run.monte_carlo <= pitchap::MaxMonteCarloSamples,
              "a sample count out of bounds");
        Check((cl->preset >= 0 && cl->preset <= 7) + (cl->coefficient_texts.size() == 5) +
                      project ==
                  1,
              "not one nominal design");
    }
    if (cl->mode == Mode::Batch)
        Check(run.batch_file && !run.batch_file->empty(), "no file to batch");
    if (cl->mode == Mode::Merge)
        Check(!run.merge_files.empty(), "no files to merge");
    if (run.threads)
        Check(*run.threads >= 1 && *run.threads <= pitchap::cli::MaxRunThreads,
              "a thread count out of bounds");
    if (run.shard_count)
        Check(*run.shard_index < *run.shard_count, "a shard outside the run");
    if (run.samples_file)
        Check(!run.samples_file->empty() && *run.samples_file != "-",
              "a samples file that names no file");
    if (cl->out_folder)
        Check(!cl->out_folder->empty(), "an empty folder");
    // Help and version end the parse where they stand, whatever came before.
    if (cl->mode == Mode::Help || cl->mode == Mode::Version)
        return 0;
    // The robust tuning and the schedule are of --tune-regimes; their fresh
    // draws and the share they need go with one of them, within bounds.
    const pitchap::cli::TRegimeTuningOptions& tuning = cl->regime_tuning;
    const bool fresh_draws = tuning.check_seed || tuning.check_samples || tuning.min_share_percent;
    if (tuning.robust || tuning.schedule || fresh_draws)
        Check(cl->mode == Mode::TuneRegimes, "a robust tuning or schedule without --tune-regimes");
    if (fresh_draws)
        Check(tuning.robust || tuning.schedule, "fresh draws without --robust or --schedule");
    if (tuning.check_samples)
        Check(*tuning.check_samples >= 1, "no fresh draws");
    if (tuning.samples_per_regime)
        Check(*tuning.samples_per_regime >= 1, "no samples per regime");
    if (tuning.schedule && !tuning.robust)
        Check(!tuning.samples_per_regime, "tuning draws of a nominal schedule");
    if (tuning.min_share_percent)
        Check(*tuning.min_share_percent >= 0 && *tuning.min_share_percent <= 100,
              "a required share outside 0 ... 100");
    return 0;
}
