// SPDX-License-Identifier: GPL-3.0-or-later
// Exact percentiles of large sets of values in memory that does not grow
// with the number of values.
//
// Percentile definition (nearest rank): the p-th percentile of n values
// (n >= 1) is the value of rank ceil(p * n / 100) in ascending order, rank 1
// for p = 0; so it is always one of the values, never an interpolation.
#pragma once

#include "core/model/sample_array.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace pitchap {

// ceil(percent * n / 100), at least 1; n >= 1, 0 <= percent <= 100.
std::uint64_t NearestRank(std::uint64_t n, int percent);

// The values of chosen percentiles (ascending) among values held in memory,
// which it reorders; values must not be empty.
std::vector<double> PercentileValues(std::deque<double>& values, const std::vector<int>& percents);

// Counts of values that are sample indices 0 … Count - 1 (the times of
// samples): exact percentiles in one pass, whatever the number of values.
class TIndexHistogram {
public:
    void Add(int index) { ++counts_[static_cast<std::size_t>(index)]; }
    void Merge(const TIndexHistogram& other);
    std::uint64_t Total() const { return total_from_counts(); }
    // The index of the value of the given rank (1-based, <= Total()).
    int IndexOfRank(std::uint64_t rank) const;
    int Lowest() const { return IndexOfRank(1); }
    int Highest() const { return IndexOfRank(Total()); }

private:
    std::uint64_t total_from_counts() const;
    std::vector<std::uint64_t> counts_ = std::vector<std::uint64_t>(TSampleArray::Count);
};

// The values of chosen percentiles among the doubles of a stream that can be
// read again from its start (such as Monte Carlo samples, which are computed
// again from their seed, or the rows of files). Each pass reads the whole
// stream; memory stays below about 10 MB however long the stream is.
//
// Values are ordered by a 64-bit key that sorts like the doubles. The first
// pass keeps the first kKeepLimit * 2 values (all of them, in most
// interactive runs, which then need no further pass) and counts all values
// by the top 20 bits of the key; each later pass either keeps the values of
// the bucket that holds a wanted rank, when it holds at most kKeepLimit
// values, or counts that bucket's values by the next 16 bits. Typical large
// data needs two passes; no data needs more than five.
//
// Add may be called from several threads at once; the other operations not.
class TRankSelector {
public:
    static constexpr std::uint64_t kKeepLimit = std::uint64_t{1} << 16;

    explicit TRankSelector(std::vector<int> percents);
    ~TRankSelector();

    void Add(double x);
    // Ends a pass; true when the values are known (no further pass needed).
    bool EndPass();
    // The number of values (known after the first pass).
    std::uint64_t Count() const { return count_; }
    // The value of percents[k]; only when Count() > 0 and EndPass gave true.
    double Value(std::size_t k) const;

private:
    struct Target;
    // calloc'd counts, updated through std::atomic_ref: calloc leaves the
    // zero pages unmapped until a bucket receives a value.
    struct FreeCounts {
        void operator()(std::uint64_t* p) const;
    };
    using Counts = std::unique_ptr<std::uint64_t[], FreeCounts>;
    static Counts ZeroCounts(int bits);
    void Settle(Target& t, const std::uint64_t* counts, int width);

    std::vector<int> percents_;
    bool first_pass_ = true;
    std::uint64_t count_ = 0;
    std::atomic<std::uint64_t> first_count_{0};
    Counts first_counts_;
    // The first pass's values while they fit (slots claimed by first_count_).
    std::unique_ptr<double[]> first_values_;
    std::vector<std::unique_ptr<Target>> targets_;
};

} // namespace pitchap
