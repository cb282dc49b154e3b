// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/step_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pitchap {

namespace {

constexpr int kBlock = 16;

// The searches below test whole aligned blocks of kBlock samples without
// branching (which the compiler turns into vector instructions) and look at
// single samples only inside the block that holds the answer. The sample
// count is a multiple of the block size.
static_assert(TSampleArray::Count % kBlock == 0);

template <class Predicate> bool AnyInBlock(const double* block, Predicate is) {
    bool any = false;
    for (int i = 0; i < kBlock; ++i)
        any |= is(block[i]);
    return any;
}

// Index (0-based) of the first sample in [from, n) for which is(h) holds, or n.
template <class Predicate> int FirstWhere(const double* h, int from, int n, Predicate is) {
    for (int begin = from - from % kBlock; begin < n; begin += kBlock) {
        if (!AnyInBlock(h + begin, is))
            continue;
        for (int i = std::max(begin, from); i < begin + kBlock; ++i)
            if (is(h[i]))
                return i;
    }
    return n;
}

// Index (0-based) of the last sample in [0, to) for which is(h) holds, or -1.
template <class Predicate> int LastWhere(const double* h, int to, Predicate is) {
    const int last_block = to - 1 - (to - 1 + kBlock) % kBlock; // aligned start holding to - 1
    for (int begin = last_block; begin >= 0; begin -= kBlock) {
        if (!AnyInBlock(h + begin, is))
            continue;
        for (int i = std::min(begin + kBlock, to) - 1; i >= begin; --i)
            if (is(h[i]))
                return i;
    }
    return -1;
}

// The largest sample (NaN samples passed over: a comparison with NaN is
// false) and the index of its first occurrence, or -1 when every sample is NaN.
std::pair<double, int> Peak(const double* h, int n) {
    double peak = -std::numeric_limits<double>::infinity();
    int peak_block = -1;
    for (int begin = 0; begin < n; begin += kBlock) {
        double block_max = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < kBlock; ++i) {
            const double x = h[begin + i];
            block_max = x > block_max ? x : block_max;
        }
        if (block_max > peak)
            peak = block_max, peak_block = begin;
    }
    if (peak_block < 0)
        return {peak, -1};
    return {peak, FirstWhere(h, peak_block, n, [peak](double x) { return x == peak; })};
}

// Time of the 0-based sample index i.
double TimeOf(int i) {
    return SampleTime(i + 1);
}

} // namespace

TStepMetrics ComputeStepMetrics(const TSampleArray& Teta) {
    const double* h = Teta.begin();
    constexpr int n = TSampleArray::Count;
    TStepMetrics m;
    m.final_value = h[n - 1];

    const auto [peak, peak_i] = Peak(h, n);
    if (peak_i >= 0) {
        m.peak_value = peak;
        m.peak_time_s = TimeOf(peak_i);
        m.overshoot_percent = peak > TargetValue ? (peak - TargetValue) * 100.0 : 0.0;
    }

    // First samples at or above 0.1, 0.9 and 1: each level is first reached
    // no earlier than the lower one.
    const int first_10 = FirstWhere(h, 0, n, [](double x) { return x >= RiseStartLevel; });
    const int first_90 = FirstWhere(h, first_10, n, [](double x) { return x >= RiseEndLevel; });
    const int first_100 = FirstWhere(h, first_90, n, [](double x) { return x >= TargetValue; });
    if (first_90 < n) {
        m.rise_start_s = TimeOf(first_10);
        m.rise_end_s = TimeOf(first_90);
        m.rise_time_s = *m.rise_end_s - *m.rise_start_s;
    }
    if (first_100 < n)
        m.reach_time_s = TimeOf(first_100);

    // Settling: the sample after the last one outside the band (NaN lies
    // outside: !(x <= band) holds for it). A sample outside the 5 % band is
    // outside the 2 % band too, so the 5 % search starts where the 2 % one ended.
    auto outside = [](double band) {
        return [band](double x) { return !(std::fabs(x - TargetValue) <= band); };
    };
    const int last_out_2 = LastWhere(h, n, outside(SettlingBand2));
    const int last_out_5 = LastWhere(h, last_out_2 + 1, outside(SettlingBand5));
    if (last_out_2 < n - 1)
        m.settling_time_2_s = TimeOf(last_out_2 + 1);
    if (last_out_5 < n - 1)
        m.settling_time_5_s = TimeOf(last_out_5 + 1);
    return m;
}

} // namespace pitchap
