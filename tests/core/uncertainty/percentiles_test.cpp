// SPDX-License-Identifier: GPL-3.0-or-later
// Nearest-rank percentiles: the ranks, and the exact values found by the
// multi-pass selector and the index histogram.
#include "core/uncertainty/percentiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pitchap {
namespace {

TEST(Percentiles, NearestRankIsTheCeilingAtLeastOne) {
    struct Row {
        std::uint64_t n;
        int percent;
        std::uint64_t rank;
    } rows[] = {{1, 0, 1},
                {1, 50, 1},
                {1, 100, 1},
                {20, 5, 1},
                {20, 50, 10},
                {20, 95, 19},
                {21, 5, 2},
                {21, 50, 11},
                {21, 95, 20},
                {100, 95, 95},
                {101, 95, 96},
                {7, 0, 1},
                {18446744073709551615u, 100, 18446744073709551615u}};
    for (const Row& r : rows)
        EXPECT_EQ(NearestRank(r.n, r.percent), r.rank) << r.n << " " << r.percent;
}

// Runs the selector over values until it knows them, as a caller replays its stream.
std::vector<double> Select(const std::vector<double>& values, std::vector<int> percents,
                           int* passes) {
    TRankSelector selector(percents);
    *passes = 0;
    bool done = false;
    while (!done) {
        for (double x : values)
            selector.Add(x);
        done = selector.EndPass();
        ++*passes;
    }
    std::vector<double> out;
    for (std::size_t k = 0; k < percents.size(); ++k)
        out.push_back(selector.Value(k));
    return out;
}

TEST(Percentiles, SmallSetByHand) {
    // 20 values, shuffled: 5 % is rank 1, 50 % rank 10, 95 % rank 19.
    const std::vector<double> values = {7,  -3, 12, 0.5, 9,  1,  15, -0.0, 4,  2,
                                        11, 8,  6,  3,   13, 10, 5,  14,   16, 100};
    int passes = 0;
    EXPECT_EQ(Select(values, {5, 50, 95, 0, 100}, &passes),
              (std::vector<double>{-3, 7, 16, -3, 100}));
    EXPECT_EQ(passes, 1); // few values: kept in the first pass
}

TEST(Percentiles, CrowdedBucketsNeedMorePassesAndStayExact) {
    // GIVEN 300000 values crowded into one narrow range (beyond what one
    // pass keeps), with repeats, and a few far away
    std::vector<double> values;
    for (long i = 0; i < 300000; ++i)
        values.push_back(5.0 + std::ldexp(static_cast<double>(i * 7919 % 100003), -40));
    for (int i = 0; i < 5000; ++i)
        values.push_back(5.0);
    values.push_back(-1e300);
    values.push_back(std::ldexp(1.0, -1074));
    // WHEN the selector finds the percentiles
    int passes = 0;
    const std::vector<int> percents = {5, 50, 95};
    const std::vector<double> found = Select(values, percents, &passes);
    // THEN they are the values of a full sort
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 0; k < percents.size(); ++k)
        EXPECT_EQ(found[k], sorted[NearestRank(sorted.size(), percents[k]) - 1]) << percents[k];
    EXPECT_GT(passes, 2);
    // and one value repeated past the keep limit is found by its key alone
    const std::vector<double> same(TRankSelector::kKeepLimit * 2, 0.25);
    EXPECT_EQ(Select(same, {50}, &passes), std::vector<double>{0.25});
}

TEST(Percentiles, IndexHistogramRanks) {
    TIndexHistogram a, b;
    for (int i : {4, 4, 9})
        a.Add(i);
    for (int i : {0, 9999})
        b.Add(i);
    a.Merge(b);
    EXPECT_EQ(a.Total(), 5u);
    EXPECT_EQ(a.Lowest(), 0);
    EXPECT_EQ(a.IndexOfRank(2), 4);
    EXPECT_EQ(a.IndexOfRank(3), 4);
    EXPECT_EQ(a.IndexOfRank(4), 9);
    EXPECT_EQ(a.Highest(), 9999);
}

} // namespace
} // namespace pitchap
