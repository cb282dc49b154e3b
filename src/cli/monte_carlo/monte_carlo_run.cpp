// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monte_carlo/monte_carlo_run.h"

#include "cli/design/one_design.h"
#include "cli/monte_carlo/samples_file.h"
#include "cli/monte_carlo/summary_text.h"
#include "cli/output/file_failure.h"
#include "cli/output/progress_bar.h"
#include "cli/output/standard_output.h"
#include "core/files/replace_file.h"
#include "core/model/gear_ratios.h"
#include "core/text/number_text.h"
#include "core/tuning/hand_set_design.h"
#include "core/uncertainty/ordered_work.h"

#include <functional>
#include <optional>
#include <random>
#include <span>

namespace pitchap::cli {

namespace {

// Two draws of the device make up the 64 bits: the first is shifted into the high half and the
// second is mixed into the low half with XOR.
std::uint64_t RandomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void PrintSummary(const TMonteCarloSummary& summary, const TMonteCarloSettings& s, int preset,
                  bool csv, const TFormatSettings& f) {
    WriteToStandardOutput(csv ? FormatSummaryCsv(summary, s, preset, f)
                              : FormatSummary(summary, s, preset, f));
}

} // namespace

void RunMonteCarloCommand(const TCommandLine& cl, const TProject* project,
                          const TFormatSettings& f) {
    const TRunOptions& o = cl.run;
    TMonteCarloSettings s;
    const TOneDesign one = OneDesignOf(cl, project, f);
    for (std::size_t k = 0; k < TCoefficients::Count; ++k)
        s.nominal[k] = one.coefficients[k];
    const TGearRatios designed = DesignGearRatios(one.coefficients);
    s.mu = designed.mu, s.iv = designed.iv, s.nu = designed.nu, s.Tnu = designed.Tnu;
    // Ratios set by hand replace the designed ones, and Tnu is taken from CheckedTnu for the tuned
    // loop.
    if (one.set.Any()) {
        const TTunedDesign tuned = WithHandSetRatios(one.coefficients, designed, one.set);
        s.mu = tuned.loop.mu, s.iv = tuned.loop.iv, s.nu = tuned.loop.nu;
        s.Tnu = CheckedTnu(tuned, one.set);
    }
    // Without --spread the coefficients spread by 20 %; without shard options the run is shard 0
    // of 1.
    s.spread_percent = o.spread_percent.value_or(20.0);
    s.seed = o.seed ? *o.seed : RandomSeed();
    // The mode is only chosen when --monte-carlo gave a count, so the value is present.
    s.samples = *o.monte_carlo;
    s.shard_index = o.shard_index.value_or(0);
    s.shard_count = o.shard_count.value_or(1);
    s.threads = RunThreads(o);

    std::optional<TMonteCarloSummary> summary;
    // Runs the samples with a progress bar for this shard's sample count; the bar lives only for
    // the run. on_results is empty when no samples file is written.
    auto run = [&](const std::function<void(std::span<const TSampleResult>)>& on_results) {
        TMonteCarloProgress progress;
        const TProgressBar bar(progress.done, progress.total, "samples", ShardSampleCount(s));
        summary = RunMonteCarlo(s, progress, on_results);
    };
    if (!o.samples_file) {
        // Without a samples file, no callback is passed and results are only summarised.
        run({});
    } else {
        // The samples file takes its name once the run is complete.
        const std::string& path = *o.samples_file;
        // A failing write names the file, and ReplaceFile keeps an unfinished file from taking its
        // name.
        NameFileOnFailure(path, [&] {
            ReplaceFile(path, [&](TTextFile& file) {
                file.Write(SamplesFileHead(s, one.preset));
                std::string rows;
                run([&](std::span<const TSampleResult> results) {
                    // The buffer is reused for each batch of results, so each batch is written
                    // with a single Write call.
                    rows.clear();
                    for (const TSampleResult& r : results)
                        rows += SamplesFileRow(r);
                    file.Write(rows);
                });
            });
        });
    }
    // summary is always set here: either run returned, or an exception has already left this
    // function.
    PrintSummary(*summary, s, one.preset, cl.csv, f);
}

} // namespace pitchap::cli
