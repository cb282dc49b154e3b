// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monte_carlo/merge_run.h"

#include "cli/monte_carlo/double_spool.h"
#include "cli/monte_carlo/samples_file_reader.h"
#include "cli/monte_carlo/summary_text.h"
#include "cli/output/standard_output.h"
#include "core/text/safe_text.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

namespace pitchap::cli {

namespace {

// Compares the bit patterns, so 0 and -0 differ and a NaN matches only the same NaN. shard_index
// is left out, since it is what sets the files apart.
bool SameRun(const TMonteCarloSettings& a, const TMonteCarloSettings& b) {
    auto same = [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    };
    for (int k = 0; k < 5; ++k)
        if (!same(a.nominal[k], b.nominal[k]))
            return false;
    return same(a.mu, b.mu) && same(a.iv, b.iv) && same(a.nu, b.nu) && same(a.Tnu, b.Tnu) &&
           same(a.spread_percent, b.spread_percent) && a.seed == b.seed && a.samples == b.samples &&
           a.shard_count == b.shard_count;
}

} // namespace

void RunMergeCommand(const TCommandLine& cl, const TFormatSettings& f) {
    const std::vector<std::string>& paths = cl.run.merge_files;
    TMonteCarloSettings whole;
    // -1 until the first file is read; from then on every file must name the same preset.
    int preset = -1;
    std::set<std::uint64_t> shards;
    TSummaryBuilder builder(1);
    // The settled samples' overshoot values, for the later passes that exact
    // percentiles may need: the files are read only once.
    TDoubleSpool overshoots(2 * TRankSelector::kKeepLimit);
    for (const std::string& path : paths) {
        // Each file is closed when the loop body ends, also when a check below throws.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                                   &std::fclose);
        if (!file)
            throw ESamplesFile("pitchap-cli: " + SafeText(path) + ": " + std::strerror(errno));
        TSamplesFileReader reader(file.get(), path);
        const TMonteCarloSettings& s = reader.Settings();
        // No shard is recorded yet only while the first file is handled; its settings become the
        // run that every later file is checked against.
        if (shards.empty()) {
            whole = s, preset = reader.Preset();
        } else if (!SameRun(s, whole) || reader.Preset() != preset) {
            throw ESamplesFile("pitchap-cli: " + SafeText(path) + " is of another run than " +
                               SafeText(paths[0]));
        }
        // insert returns false for a shard index that is already there, for example two copies of
        // the same file.
        if (!shards.insert(s.shard_index).second)
            throw ESamplesFile("pitchap-cli: shard " + std::to_string(s.shard_index) +
                               " is given twice");
        for (TSampleResult r; reader.Next(r);) {
            builder.Add(0, r);
            // Only samples without an error that settled within the 5 % band give an overshoot
            // here; the reader rejects such rows when the overshoot is empty, so the dereference
            // holds.
            if (r.error == TMathError::None && r.metrics.settling_time_5_s)
                overshoots.Add(*r.metrics.overshoot_percent);
        }
    }
    // With duplicates refused and each index below the count, the sizes agree only when every
    // shard 0 … N-1 was given. For example, shards 0 and 2 of a 3-shard run give "3 shards, 2
    // given".
    if (shards.size() != whole.shard_count)
        throw ESamplesFile("pitchap-cli: the run has " + std::to_string(whole.shard_count) +
                           " shards, " + std::to_string(shards.size()) + " given");
    // The summary is printed as that of one whole run, shard 0 of 1.
    whole.shard_index = 0, whole.shard_count = 1;

    // Passes over the overshoot values until the percentiles are known (see TRankSelector).
    while (!builder.EndPass())
        overshoots.ForEach([&](double x) { builder.AddOvershootAgain(x); });
    WriteToStandardOutput(cl.csv ? FormatSummaryCsv(builder.Summary(), whole, preset, f)
                                 : FormatSummary(builder.Summary(), whole, preset, f));
}

} // namespace pitchap::cli
