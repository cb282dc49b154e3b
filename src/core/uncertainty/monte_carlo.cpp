// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uncertainty/monte_carlo.h"

#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/ordered_work.h"
#include "core/uncertainty/response_envelope.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <vector>

namespace pitchap {

namespace {

// Samples per chunk of work: a multiple of the lanes run together, large enough that
// handing chunks between threads costs nothing, small enough for even shares.
constexpr std::uint64_t kChunkSamples = 16 * kLaneBatch;

// The 0-based sample index of a figure that is a sample time; a time outside
// the run (only a damaged samples file has one) is refused, not used as an index.
int IndexOfTime(double t) {
    // Scaling by 100 and rounding with llround maps a time such as 0.37, even when computed as
    // 0.36999…, to index 37. The bounds (-0.5, Count - 0.5) accept exactly the figures that round
    // to 0 … Count - 1, and the negated test also refuses NaN.
    const double scaled = t * 100.0;
    if (!(scaled > -0.5 && scaled < TSampleArray::Count - 0.5))
        throw std::out_of_range("a sample time outside the run");
    return static_cast<int>(std::llround(scaled));
}

// The percentiles of overshoot in the summary.
const std::vector<int> kOvershootPercents = {5, 50, 95};

// Only samples that pass this test feed the overshoot percentiles, which keeps their count equal
// to Tally::settled.
bool Settled(const TSampleResult& r) {
    return r.error == TMathError::None && r.metrics.settling_time_5_s.has_value();
}

// Ties go to the lower index, so the chosen worst sample does not depend on the order in which
// threads or passes deliver results. For example, overshoots of 12.0 at index 7 and 12.0 at index
// 3 make index 3 the worst.
bool WorseThan(const TSampleResult& r, const TSampleResult& worst) {
    const double a = *r.metrics.overshoot_percent, b = *worst.metrics.overshoot_percent;
    return a > b || (a == b && r.index < worst.index);
}

// With count 0 every figure stays 0. Otherwise the ranks come from NearestRank; for count 40 they
// are 1, 2, 20, 38 and 40.
TFigureSpread TimeSpread(const TIndexHistogram& h) {
    TFigureSpread f;
    f.count = h.Total();
    if (f.count == 0)
        return f;
    auto at = [&](std::uint64_t rank) { return SampleTime(h.IndexOfRank(rank) + 1); };
    f.min = at(1);
    f.p5 = at(NearestRank(f.count, 5));
    f.p50 = at(NearestRank(f.count, 50));
    f.p95 = at(NearestRank(f.count, 95));
    f.max = at(f.count);
    return f;
}

} // namespace

// There is one Tally per worker, so first-pass threads never share one. EndPass folds them all
// into tallies_[0], which is what Summary reads.
struct TSummaryBuilder::Tally {
    std::uint64_t samples = 0, settled = 0, invalid_op = 0, zero_divide = 0, overflow = 0;
    TIndexHistogram settling_5, settling_2, peak_time;
    // These are meaningful only while settled > 0. Add and Merge take the first value as is when
    // settled is still 0.
    double overshoot_min = 0, overshoot_max = 0; // over the settled samples
    std::optional<TSampleResult> worst;
    // The settled samples' overshoot values, when they are kept (blocks
    // that never move, so that memory holds them only once).
    std::deque<double> overshoots;

    // A sample with an error counts only toward samples and its own error counter. An error-free
    // sample with an overshoot can become worst even if it never settles.
    void Add(const TSampleResult& r) {
        ++samples;
        switch (r.error) {
        case TMathError::InvalidOp:
            ++invalid_op;
            return;
        case TMathError::ZeroDivide:
            ++zero_divide;
            return;
        case TMathError::Overflow:
            ++overflow;
            return;
        case TMathError::None:
            break;
        }
        const TStepMetrics& m = r.metrics;
        if (m.overshoot_percent && (!worst || WorseThan(r, *worst)))
            worst = r;
        if (!m.settling_time_5_s)
            return;
        // A settled response ends within the band, so it has a peak.
        const double o = m.overshoot_percent.value();
        // settled is tested before it is incremented, so the first settled sample sets both
        // bounds. Moving ++settled above these lines would compare against the zero defaults.
        overshoot_min = settled == 0 ? o : std::min(overshoot_min, o);
        overshoot_max = settled == 0 ? o : std::max(overshoot_max, o);
        ++settled;
        settling_5.Add(IndexOfTime(*m.settling_time_5_s));
        if (m.settling_time_2_s)
            settling_2.Add(IndexOfTime(*m.settling_time_2_s));
        // Each time is turned into a histogram index, and a time outside the run throws
        // out_of_range through IndexOfTime.
        peak_time.Add(IndexOfTime(m.peak_time_s.value()));
    }

    // The bounds are touched only when o has settled samples. If this tally has none, it takes o's
    // bounds unchanged rather than comparing against its own unset zeros.
    void Merge(const Tally& o) {
        if (o.settled > 0) {
            overshoot_min =
                settled == 0 ? o.overshoot_min : std::min(overshoot_min, o.overshoot_min);
            overshoot_max =
                settled == 0 ? o.overshoot_max : std::max(overshoot_max, o.overshoot_max);
        }
        samples += o.samples, settled += o.settled;
        invalid_op += o.invalid_op, zero_divide += o.zero_divide, overflow += o.overflow;
        settling_5.Merge(o.settling_5);
        settling_2.Merge(o.settling_2);
        peak_time.Merge(o.peak_time);
        if (o.worst && (!worst || WorseThan(*o.worst, *worst)))
            worst = o.worst;
    }
};

// Each worker gets its own heap-allocated Tally, and the rank selector is built even when the kept
// values will make it unneeded.
TSummaryBuilder::TSummaryBuilder(int workers, bool keep_overshoots)
    : keep_overshoots_(keep_overshoots), overshoot_(kOvershootPercents) {
    for (int w = 0; w < workers; ++w)
        tallies_.push_back(std::make_unique<Tally>());
}

TSummaryBuilder::~TSummaryBuilder() = default;

// worker must be below the count given to the constructor. Each worker writes only its own tally
// and its own deque, while overshoot_ relies on TRankSelector::Add accepting concurrent calls.
void TSummaryBuilder::Add(int worker, const TSampleResult& r) {
    Tally& t = *tallies_[static_cast<std::size_t>(worker)];
    t.Add(r);
    if (!Settled(r))
        return;
    if (keep_overshoots_)
        t.overshoots.push_back(*r.metrics.overshoot_percent);
    else
        overshoot_.Add(*r.metrics.overshoot_percent);
}

// Later passes feed only the selector, because the counts and histograms are already complete
// after the first pass.
void TSummaryBuilder::AddAgain(const TSampleResult& r) {
    if (Settled(r))
        overshoot_.Add(*r.metrics.overshoot_percent);
}

void TSummaryBuilder::AddOvershootAgain(double overshoot_percent) {
    overshoot_.Add(overshoot_percent);
}

// In keep mode the exact percentiles come from the kept values, keep_overshoots_ is cleared and
// the result is true after one pass. Otherwise it is true once the selector has settled every
// percentile.
bool TSummaryBuilder::EndPass() {
    if (keep_overshoots_) {
        // All the values in one place, each block freed as it empties, so
        // that memory never holds them twice.
        std::deque<double>& all = tallies_[0]->overshoots;
        // Popping from the back frees each deque block as it empties while the values move into
        // tallies_[0], so memory holds each value only once.
        for (std::size_t w = 1; w < tallies_.size(); ++w) {
            std::deque<double>& d = tallies_[w]->overshoots;
            for (; !d.empty(); d.pop_back())
                all.push_back(d.back());
        }
        // When nothing settled, a zero vector still makes kept_percentiles_ non-empty, which tells
        // Summary not to ask the selector.
        kept_percentiles_ = all.empty() ? std::vector<double>(kOvershootPercents.size())
                                        : PercentileValues(all, kOvershootPercents);
        // Swapping with an empty deque releases its blocks, which clear() might keep.
        std::deque<double>().swap(all);
        keep_overshoots_ = false;
        for (std::size_t w = 1; w < tallies_.size(); ++w) {
            tallies_[0]->Merge(*tallies_[w]);
            *tallies_[w] = Tally{};
        }
        return true;
    }
    // After the first pass the other tallies are empty, because AddAgain never touches them, so
    // later merges add nothing.
    for (std::size_t w = 1; w < tallies_.size(); ++w) {
        tallies_[0]->Merge(*tallies_[w]);
        *tallies_[w] = Tally{};
    }
    // With no settled values the selector has no targets and reports completion at once.
    return overshoot_.EndPass();
}

TMonteCarloSummary TSummaryBuilder::Summary() const {
    const Tally& t = *tallies_[0];
    TMonteCarloSummary s;
    s.samples = t.samples, s.settled = t.settled;
    s.invalid_op = t.invalid_op, s.zero_divide = t.zero_divide, s.overflow = t.overflow;
    s.overshoot.count = t.settled;
    if (t.settled > 0) {
        s.overshoot.min = t.overshoot_min;
        auto value = [&](std::size_t k) {
            // An empty kept_percentiles_ means the values came from the selector's passes, which
            // is valid only once EndPass has returned true.
            return kept_percentiles_.empty() ? overshoot_.Value(k) : kept_percentiles_[k];
        };
        s.overshoot.p5 = value(0);
        s.overshoot.p50 = value(1);
        s.overshoot.p95 = value(2);
        s.overshoot.max = t.overshoot_max;
    }
    s.settling_5 = TimeSpread(t.settling_5);
    s.settling_2 = TimeSpread(t.settling_2);
    s.peak_time = TimeSpread(t.peak_time);
    s.worst = t.worst;
    return s;
}

// The shard takes indices shard_index, shard_index + shard_count and so on below samples. For
// samples 10, shard_count 3 and shard_index 1, that gives indices 1, 4 and 7, and (10 - 1 - 1) / 3
// + 1 = 3.
std::uint64_t ShardSampleCount(const TMonteCarloSettings& s) {
    if (s.shard_count == 0 || s.samples <= s.shard_index)
        return 0;
    return (s.samples - s.shard_index - 1) / s.shard_count + 1;
}

std::optional<TMonteCarloSummary>
RunMonteCarlo(const TMonteCarloSettings& s, TMonteCarloProgress& progress,
              const std::function<void(std::span<const TSampleResult>)>& on_results,
              TResponseEnvelope* envelope) {
    const std::uint64_t count = ShardSampleCount(s);
    // (count + kChunkSamples - 1) / kChunkSamples would wrap for the largest counts.
    const std::uint64_t chunks = count / kChunkSamples + (count % kChunkSamples != 0 ? 1 : 0);
    // More threads than chunks would only wait (each keeps a tally of its own).
    int threads = std::max(1, s.threads);
    // threads is at least 1 even for an empty shard, so RunOrderedWork still runs and its first
    // claim ends the run.
    if (chunks < static_cast<std::uint64_t>(threads))
        threads = static_cast<int>(std::max<std::uint64_t>(chunks, 1));
    // At most window chunks can be claimed but not yet emitted, which bounds both the result slots
    // and how far threads run ahead of the emit order.
    const std::uint64_t window = 4 * static_cast<std::uint64_t>(threads);

    // Each thread's envelope, and the lowest and highest h of its lanes.
    struct EnvelopeParts {
        TResponseEnvelope envelope;
        std::vector<double> lowest, highest;
    };
    // Each thread's envelope parts are sized to its worker index and merged into *envelope only
    // after the first pass completes without cancel.
    std::vector<EnvelopeParts> envelopes(envelope ? static_cast<std::size_t>(threads) : 0);
    for (EnvelopeParts& e : envelopes)
        e.lowest.resize(TSampleArray::Count), e.highest.resize(TSampleArray::Count);

    // Runs chunk n's samples, kLaneBatch at a time, handing each result to
    // visit; with parts, adds them to its envelope.
    auto run_chunk = [&](std::uint64_t n, EnvelopeParts* parts, auto&& visit) {
        const std::uint64_t begin = n * kChunkSamples, end = std::min(count, begin + kChunkSamples);
        for (std::uint64_t j = begin; j < end; j += kLaneBatch) {
            // Here used is the number of real samples in this batch and groups rounds it up to
            // whole SIMD groups. With 4 lanes a group and used 5, groups is 2, and lanes 5 … 7
            // repeat sample j + 4.
            const int used = static_cast<int>(std::min<std::uint64_t>(kLaneBatch, end - j));
            const int groups = (used + kSimdLanes - 1) / kSimdLanes;
            TSampleResult r[kLaneBatch];
            TLaneArguments args[kLaneGroups];
            for (int l = 0; l < groups * kSimdLanes; ++l) {
                // Unused lanes repeat the last used sample.
                r[l].index =
                    s.shard_index +
                    (j + static_cast<std::uint64_t>(std::min(l, used - 1))) * s.shard_count;
                // The draws depend only on the seed and the sample's global index, so any pass,
                // thread or shard computes the same coefficients for a sample. This is what lets
                // later passes recompute results instead of storing them.
                DrawCoefficients(s.nominal, s.spread_percent, s.seed, r[l].index, r[l].C);
                args[l / kSimdLanes].Set(l % kSimdLanes, r[l].C, s.mu, s.iv, s.nu);
            }
            TLaneOutcome out[kLaneBatch];
            if (parts) {
                SimulateLaneGroups(args, groups, out, parts->lowest.data(), parts->highest.data());
                AddLanesToEnvelope(parts->envelope, args, groups, out, used, parts->lowest.data(),
                                   parts->highest.data());
            } else {
                SimulateLaneGroups(args, groups, out);
            }
            // Only the used lanes are visited, so padded lanes never reach the summary or
            // on_results.
            for (int l = 0; l < used; ++l) {
                r[l].error = out[l].error;
                r[l].metrics = out[l].metrics;
                visit(r[l]);
            }
        }
        // This is a relaxed add, because the counter is only read for display.
        progress.done.fetch_add(end - begin, std::memory_order_relaxed);
    };

    // Shards of at most OnePassMonteCarloSamples keep their overshoots and finish in one pass.
    TSummaryBuilder builder(threads, count <= OnePassMonteCarloSamples);
    // Chunk n uses slot n % window. claim clears it, and RunOrderedWork claims n only after chunk
    // n - window has been emitted, so no slot is cleared while still unread.
    std::vector<std::vector<TSampleResult>> slots(on_results ? window : 0);
    // total grows by count at each pass, so the progress fraction stays meaningful across passes.
    progress.total.fetch_add(count);
    TOrderedWork first;
    first.claim = [&](std::uint64_t n) {
        if (n >= chunks)
            return false;
        if (on_results)
            slots[n % window].clear();
        return true;
    };
    first.work = [&](std::uint64_t n, int worker) {
        EnvelopeParts* parts = envelope ? &envelopes[static_cast<std::size_t>(worker)] : nullptr;
        run_chunk(n, parts, [&](const TSampleResult& r) {
            builder.Add(worker, r);
            if (on_results)
                slots[n % window].push_back(r);
        });
    };
    // emit is called in chunk order, so on_results sees results in index order.
    first.emit = [&](std::uint64_t n) {
        if (on_results)
            on_results(slots[n % window]);
    };
    RunOrderedWork(first, threads, window, &progress.cancel);
    if (progress.cancel)
        return std::nullopt;
    // The slots are freed before any further passes, which do not use them.
    slots.clear();
    for (const EnvelopeParts& e : envelopes)
        MergeEnvelopes(*envelope, e.envelope);
    envelopes.clear();

    // Each further pass recomputes every chunk without an envelope and feeds only AddAgain, until
    // the selector has all three percentiles.
    while (!builder.EndPass()) {
        progress.total.fetch_add(count);
        TOrderedWork again;
        again.claim = [&](std::uint64_t n) { return n < chunks; };
        again.work = [&](std::uint64_t n, int) {
            run_chunk(n, nullptr, [&](const TSampleResult& r) { builder.AddAgain(r); });
        };
        // Later passes hand nothing on, so emit only advances the window.
        again.emit = [](std::uint64_t) {};
        RunOrderedWork(again, threads, window, &progress.cancel);
        if (progress.cancel)
            return std::nullopt;
    }
    return builder.Summary();
}

} // namespace pitchap
