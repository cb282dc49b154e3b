// SPDX-License-Identifier: GPL-3.0-or-later
// Monte Carlo runs over uncertain coefficients: the gear ratios are designed
// once for the nominal coefficients; sample i draws C1 … C5 around them
// (coefficient_draws.h), simulates the step response with the nominal gear
// ratios and computes its figures.
//
// The engine runs on its own threads and reports progress through an atomic
// counter that another thread (a window's timer, a progress bar) may read at
// any time; setting the cancel flag ends a run early. The summary is built
// from counts, and from the overshoot values of the settled samples, kept
// in memory (8 bytes each) in runs of up to OnePassMonteCarloSamples
// samples, so that their exact percentiles need no further pass; larger runs
// keep no sample, and their percentiles come from further passes that
// compute the samples again from their seed.
#pragma once

#include "core/uncertainty/percentiles.h"
#include "core/uncertainty/simd_simulation.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>

namespace pitchap {

// The largest sample count of a run. Sample i's draws are outputs 5i + 1 …
// 5i + 5 of one generator, and a run takes at most five passes over its
// samples, so below this bound no draw number and no progress count wraps
// around 2^64.
inline constexpr std::uint64_t MaxMonteCarloSamples = std::numeric_limits<std::uint64_t>::max() / 5;

// The largest shard sample count whose summary takes one pass (its
// overshoot values take at most 32 MB).
inline constexpr std::uint64_t OnePassMonteCarloSamples = std::uint64_t{1} << 22;

struct TMonteCarloSettings {
    double nominal[5]{};                    // C1 … C5
    double mu = 0, iv = 0, nu = 0, Tnu = 0; // designed for the nominal coefficients
    double spread_percent = 20;
    std::uint64_t seed = 0;
    std::uint64_t samples = 0; // N: the samples of the whole run, all shards
    // This run does the samples i < N with i mod shard_count = shard_index.
    std::uint64_t shard_index = 0, shard_count = 1;
    int threads = 1;
};

struct TSampleResult {
    std::uint64_t index = 0;
    double C[5]{};
    TMathError error = TMathError::None;
    TStepMetrics metrics; // meaningful only without an error
};

struct TMonteCarloProgress {
    std::atomic<std::uint64_t> done{0};  // samples simulated so far, all passes
    std::atomic<std::uint64_t> total{0}; // grows by the sample count at each pass
    std::atomic<bool> cancel{false};
};

// Minimum, 5th, 50th and 95th percentile and maximum of one figure over the
// settled samples that have it (nearest rank, see percentiles.h).
struct TFigureSpread {
    std::uint64_t count = 0;
    double min = 0, p5 = 0, p50 = 0, p95 = 0, max = 0; // when count > 0
};

struct TMonteCarloSummary {
    std::uint64_t samples = 0;
    std::uint64_t settled = 0; // with a 5 % settling time
    std::uint64_t invalid_op = 0, zero_divide = 0, overflow = 0;
    TFigureSpread overshoot, settling_5, settling_2, peak_time;
    // The sample with the largest overshoot among all that ran without an
    // error, settled or not (the lowest index among equals).
    std::optional<TSampleResult> worst;
};

// Builds a summary from results given in any order, in passes over the same
// results (each pass must give every result again). With keep_overshoots,
// the first pass keeps the settled samples' overshoot values, and its end
// completes the summary.
class TSummaryBuilder {
public:
    explicit TSummaryBuilder(int workers, bool keep_overshoots = false);
    ~TSummaryBuilder();
    // First pass; worker (0 … workers - 1) tells which thread calls, so that
    // threads need no lock.
    void Add(int worker, const TSampleResult& r);
    // Later passes; any thread.
    void AddAgain(const TSampleResult& r);
    // The same, given only the overshoot of a settled sample (all later
    // passes need of it).
    void AddOvershootAgain(double overshoot_percent);
    // Ends a pass; true when the summary is complete.
    bool EndPass();
    TMonteCarloSummary Summary() const;

private:
    struct Tally;
    std::vector<std::unique_ptr<Tally>> tallies_;
    bool keep_overshoots_;
    std::vector<double> kept_percentiles_; // from the kept values, once known
    TRankSelector overshoot_;
};

// The number of samples in the run's shard.
std::uint64_t ShardSampleCount(const TMonteCarloSettings& s);

struct TResponseEnvelope; // response_envelope.h

// Runs the shard's samples and returns their summary; nullopt when cancelled.
// With on_results, hands every result on (one call at a time, in index
// order, a chunk at a time) during the first pass. With envelope, adds the
// envelope of the shard's samples to it, gathered in the lanes during the
// first pass (incomplete when cancelled).
std::optional<TMonteCarloSummary>
RunMonteCarlo(const TMonteCarloSettings& s, TMonteCarloProgress& progress,
              const std::function<void(std::span<const TSampleResult>)>& on_results = {},
              TResponseEnvelope* envelope = nullptr);

} // namespace pitchap
