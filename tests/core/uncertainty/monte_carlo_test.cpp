// SPDX-License-Identifier: GPL-3.0-or-later
// The Monte Carlo engine: draws that depend on (seed, i) only, the same
// results whatever the threads and shards, and cancellation.
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/monte_carlo.h"
#include "reference_data.h"
#include "wide_spread_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace pitchap {
namespace {

TEST(CoefficientDraws, SplitMix64StreamAndSpread) {
    // The first output of SplitMix64 from state 0 is 0xE220A8397B1DCDAF.
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, UniformDraw(0, 0, 0),
                        static_cast<double>(0xE220A8397B1DCDAFu >> 11) * 0x1p-53);
    // Draw k of sample i is output 5i + k + 1: sample 1's first draw is output 6.
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, UniformDraw(9, 1, 0), UniformDraw(9, 0, 5));
    const double nominal[5] = {1, -2, 4, 0, 1e-3};
    double lowest[5] = {1e9, 1e9, 1e9, 1e9, 1e9}, highest[5] = {-1e9, -1e9, -1e9, -1e9, -1e9};
    for (std::uint64_t i = 0; i < 4000; ++i) {
        double c[5];
        DrawCoefficients(nominal, 25, 3, i, c);
        for (int k = 0; k < 5; ++k)
            lowest[k] = std::min(lowest[k], c[k]), highest[k] = std::max(highest[k], c[k]);
    }
    // Within ±25 % of each nominal value, and spread over most of that range.
    const double low[5] = {0.75, -2.5, 3, 0, 0.75e-3}, high[5] = {1.25, -1.5, 5, 0, 1.25e-3};
    for (int k = 0; k < 5; ++k) {
        EXPECT_GE(lowest[k], low[k]);
        EXPECT_LE(highest[k], high[k]);
        EXPECT_NEAR(lowest[k], low[k], 0.01 * std::abs(high[k] - low[k]) + 1e-12);
        EXPECT_NEAR(highest[k], high[k], 0.01 * std::abs(high[k] - low[k]) + 1e-12);
    }
}

TMonteCarloSettings Settings(std::uint64_t samples, int threads) {
    return WideSpreadSettings(samples, threads);
}

std::vector<TSampleResult> Results(const TMonteCarloSettings& s, TMonteCarloSummary* summary) {
    std::vector<TSampleResult> all;
    TMonteCarloProgress progress;
    *summary = *RunMonteCarlo(s, progress, [&](std::span<const TSampleResult> chunk) {
        all.insert(all.end(), chunk.begin(), chunk.end());
    });
    EXPECT_EQ(progress.done.load(), progress.total.load());
    return all;
}

bool SameBits(const TSampleResult& a, const TSampleResult& b) {
    // Every field is written in full, so the bytes compare the values.
    return a.index == b.index && std::memcmp(a.C, b.C, sizeof a.C) == 0 && a.error == b.error &&
           a.metrics.peak_value == b.metrics.peak_value &&
           a.metrics.settling_time_5_s == b.metrics.settling_time_5_s &&
           a.metrics.overshoot_percent == b.metrics.overshoot_percent &&
           std::bit_cast<std::uint64_t>(a.metrics.final_value) ==
               std::bit_cast<std::uint64_t>(b.metrics.final_value);
}

TEST(MonteCarlo, SameResultsWhateverThreadsAndShards) {
    // GIVEN one run of 1500 samples on one thread
    TMonteCarloSummary one;
    const std::vector<TSampleResult> all = Results(Settings(1500, 1), &one);
    ASSERT_EQ(all.size(), 1500u);
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i].index, i);
    EXPECT_GT(one.settled, 0u);
    EXPECT_GT(one.overflow, 0u);
    EXPECT_GT(one.samples - one.settled - one.overflow, 0u);
    // WHEN the same run goes on three threads, and in four shards
    TMonteCarloSummary three;
    const std::vector<TSampleResult> threaded = Results(Settings(1500, 3), &three);
    std::vector<TSampleResult> sharded(all.size());
    for (std::uint64_t shard = 0; shard < 4; ++shard) {
        TMonteCarloSettings s = Settings(1500, 2);
        s.shard_index = shard, s.shard_count = 4;
        TMonteCarloSummary part;
        for (const TSampleResult& r : Results(s, &part)) {
            EXPECT_EQ(r.index % 4, shard);
            sharded[r.index] = r;
        }
        EXPECT_EQ(part.samples, ShardSampleCount(s));
    }
    // THEN every sample has the same bits, and the summaries agree
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(SameBits(threaded[i], all[i])) << i;
        EXPECT_TRUE(SameBits(sharded[i], all[i])) << i;
    }
    EXPECT_EQ(three.settled, one.settled);
    EXPECT_EQ(three.overflow, one.overflow);
    EXPECT_EQ(three.overshoot.p50, one.overshoot.p50);
    EXPECT_EQ(three.settling_5.p95, one.settling_5.p95);
    ASSERT_TRUE(three.worst && one.worst);
    EXPECT_EQ(three.worst->index, one.worst->index);
}

TEST(MonteCarlo, CancelEndsTheRun) {
    TMonteCarloProgress progress;
    const TMonteCarloSettings s = Settings(200000, 2);
    const auto summary =
        RunMonteCarlo(s, progress, [&](std::span<const TSampleResult>) { progress.cancel = true; });
    EXPECT_FALSE(summary.has_value());
    EXPECT_LT(progress.done.load(), s.samples);
}

TEST(MonteCarlo, TheLargestSampleCountsRunAndNoCountWraps) {
    for (const std::uint64_t samples :
         {MaxMonteCarloSamples, std::numeric_limits<std::uint64_t>::max()}) {
        // GIVEN a run of more samples than there are chunks' worth below 2^64
        TMonteCarloProgress progress;
        const TMonteCarloSettings s = Settings(samples, 1);
        std::uint64_t handed_on = 0;
        // WHEN it is cancelled once its first chunk is handed on
        const auto summary = RunMonteCarlo(s, progress, [&](std::span<const TSampleResult> chunk) {
            handed_on += chunk.size();
            progress.cancel = true;
        });
        // THEN it had started: samples ran, none was lost to a wrapped chunk count
        EXPECT_FALSE(summary.has_value()) << samples;
        EXPECT_GT(handed_on, 0u) << samples;
        EXPECT_EQ(progress.total.load(), samples);
    }
}

TEST(MonteCarlo, KeptOvershootsGiveTheExactPercentilesAtTheEndOfTheFirstPass) {
    // GIVEN more settled results than a pass keeps without being asked to:
    // a spread of overshoot values, a block of equal ones (no overshoot),
    // and values within a hair of each other around the median
    std::vector<double> overshoots;
    for (std::uint64_t i = 0; i < 3 * TRankSelector::kKeepLimit; ++i)
        overshoots.push_back(static_cast<double>((i * 7919) % 100003) * 1e-3);
    overshoots.insert(overshoots.end(), 90000, 0.0);
    for (std::uint64_t i = 0; i < 100000; ++i) // around the median
        overshoots.push_back(std::bit_cast<double>(std::bit_cast<std::uint64_t>(50.0) + i));
    auto result = [](double overshoot) {
        TSampleResult r;
        r.metrics.peak_value = 1.0 + overshoot / 100.0, r.metrics.overshoot_percent = overshoot;
        r.metrics.peak_time_s = 1.5, r.metrics.settling_time_5_s = 3.0;
        return r;
    };
    // WHEN two workers add them to a builder that keeps them, and the same
    // go pass after pass through one that does not
    TSummaryBuilder kept(2, true), passes(1);
    for (std::size_t i = 0; i < overshoots.size(); ++i) {
        kept.Add(static_cast<int>(i % 2), result(overshoots[i]));
        passes.Add(0, result(overshoots[i]));
    }
    const bool one_pass = kept.EndPass();
    int passes_needed = 1;
    for (; !passes.EndPass(); ++passes_needed)
        for (double x : overshoots)
            passes.AddAgain(result(x));
    // THEN the first is complete at once, and both give the nearest-rank values
    EXPECT_TRUE(one_pass);
    EXPECT_GT(passes_needed, 1);
    std::sort(overshoots.begin(), overshoots.end());
    const std::uint64_t n = overshoots.size();
    for (const TMonteCarloSummary& summary : {kept.Summary(), passes.Summary()}) {
        EXPECT_EQ(summary.settled, n);
        EXPECT_EQ(summary.overshoot.min, overshoots.front());
        EXPECT_EQ(summary.overshoot.p5, overshoots[NearestRank(n, 5) - 1]);
        EXPECT_EQ(summary.overshoot.p50, overshoots[NearestRank(n, 50) - 1]);
        EXPECT_EQ(summary.overshoot.p95, overshoots[NearestRank(n, 95) - 1]);
        EXPECT_EQ(summary.overshoot.max, overshoots.back());
    }
}

TEST(MonteCarlo, ATimeOutsideTheRunIsRefusedNotUsedAsAnIndex) {
    // Results read from a damaged file reach the summary only through its
    // reader's checks; the summary itself still never indexes outside the run.
    for (const double t : {100.0, 1e8, -1e9, -0.01, std::numeric_limits<double>::quiet_NaN()}) {
        TSampleResult r;
        r.metrics.peak_value = 1.05, r.metrics.overshoot_percent = 5.0;
        r.metrics.peak_time_s = 3.0, r.metrics.settling_time_5_s = t;
        TSummaryBuilder builder(1);
        EXPECT_THROW(builder.Add(0, r), std::out_of_range) << t;
    }
}

} // namespace
} // namespace pitchap
