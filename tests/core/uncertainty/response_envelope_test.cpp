// SPDX-License-Identifier: GPL-3.0-or-later
// The envelope of a Monte Carlo run: the lowest and highest h of each
// sample time over the runs without an error, the same bits whatever the
// number of threads.
#include "core/model/errors.h"
#include "core/model/pitch_simulation.h"
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/response_envelope.h"
#include "wide_spread_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace pitchap {
namespace {

TEST(ResponseEnvelope, LowestAndHighestOfTheRunsWithoutErrorAnyThreads) {
    // Some runs overflow and are left out.
    TMonteCarloSettings s = WideSpreadSettings(300, 1);

    // One sample after another, compared directly.
    auto h = std::make_unique<TSampleArray>();
    std::vector<double> lowest(TSampleArray::Count, 1e308), highest(TSampleArray::Count, -1e308);
    std::uint64_t runs = 0;
    for (std::uint64_t i = 0; i < s.samples; ++i) {
        double C[5];
        DrawCoefficients(s.nominal, s.spread_percent, s.seed, i, C);
        try {
            SimulateStepResponse({C[0], C[1], C[2], C[3], C[4], s.mu, s.iv, s.nu}, *h);
        } catch (const EMathError&) {
            continue;
        }
        ++runs;
        for (std::size_t k = 0; k < lowest.size(); ++k) {
            lowest[k] = std::min(lowest[k], h->begin()[k]);
            highest[k] = std::max(highest[k], h->begin()[k]);
        }
    }
    ASSERT_GT(runs, 0u);
    ASSERT_LT(runs, s.samples);

    for (int threads : {1, 3}) {
        s.threads = threads;
        TMonteCarloProgress progress;
        const std::optional<TResponseEnvelope> e = ComputeResponseEnvelope(s, progress);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->samples, runs);
        EXPECT_EQ(e->lowest, lowest);
        EXPECT_EQ(e->highest, highest);
        EXPECT_EQ(progress.done.load(), s.samples);
    }

    // The summary's pass gathers the same envelope and gives the same summary.
    s.threads = 2;
    TResponseEnvelope gathered;
    TMonteCarloProgress progress, alone;
    const std::optional<TMonteCarloSummary> with = RunMonteCarlo(s, progress, {}, &gathered);
    const std::optional<TMonteCarloSummary> without = RunMonteCarlo(s, alone);
    ASSERT_TRUE(with && without);
    EXPECT_EQ(gathered.samples, runs);
    EXPECT_EQ(gathered.lowest, lowest);
    EXPECT_EQ(gathered.highest, highest);
    EXPECT_EQ(with->settled, without->settled);
    EXPECT_EQ(with->overshoot.p50, without->overshoot.p50);

    TMonteCarloProgress cancelled;
    cancelled.cancel = true;
    EXPECT_FALSE(ComputeResponseEnvelope(s, cancelled));
}

TEST(ResponseEnvelope, RunsWithNaNSamplesEnterAsTheyAreAndOthersInLanes) {
    // GIVEN samples with a NaN coefficient (NaN responses without an error)
    // among samples that settle, one after another on one thread
    TMonteCarloSettings s = WideSpreadSettings(40, 1);
    s.spread_percent = 10;
    TMonteCarloSettings nan = s;
    nan.nominal[1] = std::numeric_limits<double>::quiet_NaN();
    for (const TMonteCarloSettings& settings : {s, nan}) {
        TResponseEnvelope expected;
        auto h = std::make_unique<TSampleArray>();
        for (std::uint64_t i = 0; i < settings.samples; ++i) {
            double C[5];
            DrawCoefficients(settings.nominal, settings.spread_percent, settings.seed, i, C);
            SimulateStepResponse(
                {C[0], C[1], C[2], C[3], C[4], settings.mu, settings.iv, settings.nu}, *h);
            AddToEnvelope(expected, *h);
        }
        // THEN the engine's envelope is AddToEnvelope's, bit for bit
        TMonteCarloProgress progress;
        const std::optional<TResponseEnvelope> e = ComputeResponseEnvelope(settings, progress);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->samples, settings.samples);
        ASSERT_EQ(e->lowest.size(), expected.lowest.size());
        for (std::size_t k = 0; k < expected.lowest.size(); ++k) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(e->lowest[k]),
                      std::bit_cast<std::uint64_t>(expected.lowest[k]));
            ASSERT_EQ(std::bit_cast<std::uint64_t>(e->highest[k]),
                      std::bit_cast<std::uint64_t>(expected.highest[k]));
        }
    }
}

TEST(ResponseEnvelope, NegativeZeroCountsBelowPositiveZero) {
    auto plus = std::make_unique<TSampleArray>(), minus = std::make_unique<TSampleArray>();
    (*minus)[5] = -0.0;
    for (bool minus_first : {true, false}) {
        TResponseEnvelope e;
        AddToEnvelope(e, minus_first ? *minus : *plus);
        AddToEnvelope(e, minus_first ? *plus : *minus);
        EXPECT_TRUE(std::signbit(e.lowest[4]));
        EXPECT_FALSE(std::signbit(e.highest[4]));
    }
}

} // namespace
} // namespace pitchap
