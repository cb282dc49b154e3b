// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uncertainty/response_envelope.h"

#include "core/model/errors.h"
#include "core/model/pitch_simulation.h"
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/ordered_work.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace pitchap {

namespace {

// Samples per chunk of work: even shares between threads, a prompt cancel.
constexpr std::uint64_t kChunkSamples = 64;

// x below y in the order that puts -0 below +0 (h is always finite here).
bool Below(double x, double y) {
    return x < y || (x == y && std::signbit(x) && !std::signbit(y));
}

} // namespace

void AddToEnvelope(TResponseEnvelope& envelope, const TSampleArray& h) {
    if (envelope.samples == 0) {
        envelope.lowest.assign(h.begin(), h.end());
        envelope.highest.assign(h.begin(), h.end());
    } else {
        const double* v = h.begin();
        for (std::size_t k = 0; k < envelope.lowest.size(); ++k) {
            if (Below(v[k], envelope.lowest[k]))
                envelope.lowest[k] = v[k];
            if (Below(envelope.highest[k], v[k]))
                envelope.highest[k] = v[k];
        }
    }
    ++envelope.samples;
}

void MergeEnvelopes(TResponseEnvelope& into, const TResponseEnvelope& other) {
    if (other.samples == 0)
        return;
    if (into.samples == 0) {
        into = other;
        return;
    }
    for (std::size_t k = 0; k < into.lowest.size(); ++k) {
        if (Below(other.lowest[k], into.lowest[k]))
            into.lowest[k] = other.lowest[k];
        if (Below(into.highest[k], other.highest[k]))
            into.highest[k] = other.highest[k];
    }
    into.samples += other.samples;
}

std::optional<TResponseEnvelope> ComputeResponseEnvelope(const TMonteCarloSettings& s,
                                                         TMonteCarloProgress& progress) {
    const std::uint64_t count = ShardSampleCount(s);
    const std::uint64_t chunks = (count + kChunkSamples - 1) / kChunkSamples;
    const int threads = std::max(1, s.threads);
    std::vector<TResponseEnvelope> envelopes(static_cast<std::size_t>(threads));
    std::vector<std::unique_ptr<TSampleArray>> arrays;
    for (int w = 0; w < threads; ++w)
        arrays.push_back(std::make_unique<TSampleArray>());

    progress.total.fetch_add(count);
    TOrderedWork work;
    work.claim = [&](std::uint64_t n) { return n < chunks; };
    work.work = [&](std::uint64_t n, int worker) {
        TSampleArray& h = *arrays[static_cast<std::size_t>(worker)];
        const std::uint64_t begin = n * kChunkSamples, end = std::min(count, begin + kChunkSamples);
        for (std::uint64_t j = begin; j < end; ++j) {
            double C[5];
            DrawCoefficients(s.nominal, s.spread_percent, s.seed, s.shard_index + j * s.shard_count,
                             C);
            try {
                SimulateStepResponse(C[0], C[1], C[2], C[3], C[4], s.mu, s.iv, s.nu, h);
            } catch (const EMathError&) {
                continue; // counted among the errors of the summary
            }
            AddToEnvelope(envelopes[static_cast<std::size_t>(worker)], h);
        }
        progress.done.fetch_add(end - begin, std::memory_order_relaxed);
    };
    work.emit = [](std::uint64_t) {};
    RunOrderedWork(work, threads, 4 * static_cast<std::uint64_t>(threads), &progress.cancel);
    if (progress.cancel)
        return std::nullopt;
    for (std::size_t w = 1; w < envelopes.size(); ++w)
        MergeEnvelopes(envelopes[0], envelopes[w]);
    return std::move(envelopes[0]);
}

} // namespace pitchap
