// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monte_carlo_run.h"

#include "cli/progress_bar.h"
#include "cli/samples_file.h"
#include "cli/standard_output.h"
#include "cli/summary_text.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/text/number_text.h"
#include "core/tuning/hand_set_design.h"
#include "core/uncertainty/ordered_work.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>

namespace pitchap::cli {

namespace {

// A file written through stdio; every failure raised with the file's name.
class TOutputFile {
public:
    // Opens in binary mode so the text goes out byte for byte; a failed open raises at once with
    // errno's message.
    explicit TOutputFile(const std::string& path)
        : path_(path), file_(std::fopen(path.c_str(), "wb")) {
        if (!file_)
            Fail();
    }
    // Closes without checking the result; reached with an open file only when Close was not
    // called, e.g. while an exception unwinds.
    ~TOutputFile() {
        if (file_)
            std::fclose(file_);
    }
    // A short write count means the stream failed, and it is raised at once.
    void Write(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
            Fail();
    }
    // file_ is cleared before fclose so the destructor never closes the stream a second time, even
    // when Fail throws; fclose's result catches a failed final flush.
    void Close() {
        std::FILE* f = file_;
        file_ = nullptr;
        if (std::fclose(f) != 0)
            Fail();
    }

private:
    [[noreturn]] void Fail() const {
        throw std::runtime_error("pitchap-cli: cannot write " + path_ + ": " +
                                 std::strerror(errno));
    }
    std::string path_;
    std::FILE* file_;
};

// Combines two draws into 64 bits: when device() gives 32 bits, the first draw fills the high half
// and the second the low half.
std::uint64_t RandomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void PrintSummary(const TMonteCarloSummary& summary, const TMonteCarloSettings& s, int preset,
                  bool csv, const TFormatSettings& f) {
    WriteToStandardOutput(csv ? FormatSummaryCsv(summary, s, preset, f)
                              : FormatSummary(summary, s, preset, f));
}

// True when two first lines describe the same run, ignoring shard index and threads. Doubles are
// compared by bit pattern, so 0.0 and -0.0 differ, while two NaNs with the same bits count as
// equal.
bool SameDesign(const TMonteCarloSettings& a, const TMonteCarloSettings& b) {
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

void RunMonteCarloCommand(const TCommandLine& cl, const TFormatSettings& f) {
    const TRunOptions& o = cl.run;
    TMonteCarloSettings s;
    double C[5];
    // With a preset the regime's coefficients are used and coefficient_texts is not read;
    // otherwise the five texts are parsed with the locale's decimal separator.
    for (int k = 0; k < 5; ++k)
        C[k] = cl.preset >= 0 ? FlightRegimes[static_cast<std::size_t>(cl.preset)].C[k]
                              : StrToFloat(cl.coefficient_texts[static_cast<std::size_t>(k)], f);
    std::copy(C, C + 5, s.nominal);
    TController().CalcParam(C[0], C[1], C[2], C[3], C[4], s.mu, s.iv, s.nu, s.Tnu);
    // Hand-set ratios replace the designed ones; WithHandSetRatios also yields the Tnu that goes
    // with them.
    if (cl.tuning.ratios.Any()) {
        const TTunedDesign tuned = WithHandSetRatios(C, s.mu, s.iv, s.nu, s.Tnu, cl.tuning.ratios);
        s.mu = tuned.loop.mu, s.iv = tuned.loop.iv, s.nu = tuned.loop.nu, s.Tnu = tuned.Tnu;
    }
    // Defaults: 20 % spread, a fresh random seed, shard 0 of 1 (every sample) and the hardware's
    // thread count; the sample count is taken without a check, so it must be present.
    s.spread_percent = o.spread_percent.value_or(20.0);
    s.seed = o.seed ? *o.seed : RandomSeed();
    s.samples = *o.monte_carlo;
    s.shard_index = o.shard_index.value_or(0);
    s.shard_count = o.shard_count.value_or(1);
    s.threads = o.threads.value_or(HardwareThreads());

    std::unique_ptr<TOutputFile> samples;
    std::function<void(std::span<const TSampleResult>)> on_results;
    std::string rows;
    if (o.samples_file) {
        // The head is written before any sample runs; without --samples on_results stays empty.
        // rows is reused between batches, so its buffer is kept and each batch goes out in one
        // Write.
        samples = std::make_unique<TOutputFile>(*o.samples_file);
        samples->Write(SamplesFileHead(s, cl.preset, f));
        on_results = [&](std::span<const TSampleResult> results) {
            rows.clear();
            for (const TSampleResult& r : results)
                rows += SamplesFileRow(r, f);
            samples->Write(rows);
        };
    }
    std::optional<TMonteCarloSummary> summary;
    {
        // The block ends the progress bar before the file is closed and the summary printed.
        TMonteCarloProgress progress;
        const TProgressBar bar(progress.done, progress.total, "samples");
        summary = RunMonteCarlo(s, progress, on_results);
    }
    if (samples)
        samples->Close();
    PrintSummary(*summary, s, cl.preset, cl.csv, f);
}

// Two phases: the first lines of all files must form one run with each shard once, then the rows
// are read in passes.
void RunMergeCommand(const TCommandLine& cl, const TFormatSettings& f) {
    const std::vector<std::string>& paths = cl.run.merge_files;
    // The first lines: one run, every shard once.
    TMonteCarloSettings whole;
    int preset = -1;
    std::vector<TMonteCarloSettings> shards;
    for (const std::string& path : paths) {
        const TSamplesFileReader reader(path, f);
        const TMonteCarloSettings& s = reader.Settings();
        // The first file fixes the run and its preset; every later file must match both.
        if (shards.empty()) {
            whole = s, preset = reader.Preset();
        } else if (!SameDesign(s, whole) || reader.Preset() != preset) {
            throw ESamplesFile("pitchap-cli: " + path + " is of another run than " + paths[0]);
        }
        // e.g. two files that are both shard 1 of 3 end with "shard 1 is given twice".
        for (const TMonteCarloSettings& other : shards)
            if (other.shard_index == s.shard_index)
                throw ESamplesFile("pitchap-cli: shard " + std::to_string(s.shard_index) +
                                   " is given twice");
        shards.push_back(s);
    }
    // With shard_count 3 and files for shards 0 and 2 only: "the run has 3 shards, 2 given".
    if (shards.size() != whole.shard_count)
        throw ESamplesFile("pitchap-cli: the run has " + std::to_string(whole.shard_count) +
                           " shards, " + std::to_string(shards.size()) + " given");
    // The summary is printed as one whole run, shard 0 of 1.
    whole.shard_index = 0, whole.shard_count = 1;

    // Passes over all rows until the summary is complete (see TRankSelector).
    TSummaryBuilder builder(1);
    bool first = true;
    // Each pass reopens every file and reads all its rows; the first pass adds them, later passes
    // add them again, until EndPass reports the summary complete.
    do {
        for (std::size_t p = 0; p < paths.size(); ++p) {
            TSamplesFileReader reader(paths[p], f);
            const TMonteCarloSettings& s = shards[p];
            std::uint64_t j = 0;
            TSampleResult r;
            while (reader.Next(r)) {
                if (j >= ShardSampleCount(s) || r.index != s.shard_index + j * s.shard_count)
                    throw ESamplesFile("pitchap-cli: " + paths[p] + ": sample " +
                                       std::to_string(r.index) + " is out of place");
                if (first)
                    builder.Add(0, r);
                else
                    builder.AddAgain(r);
                ++j;
            }
            // Fewer rows than the shard holds, as in a file cut short, raises with both counts.
            if (j != ShardSampleCount(s))
                throw ESamplesFile("pitchap-cli: " + paths[p] + ": " + std::to_string(j) + " of " +
                                   std::to_string(ShardSampleCount(s)) + " samples");
        }
        first = false;
    } while (!builder.EndPass());
    PrintSummary(builder.Summary(), whole, preset, cl.csv, f);
}

} // namespace pitchap::cli
