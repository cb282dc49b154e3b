// SPDX-License-Identifier: GPL-3.0-or-later
// One gear-ratio set (mu, iv, nu) for several flight regimes at once: the
// set whose worst 5 % settling time over the regimes is least while, in
// every regime, the response settles within 5 % and the requirements hold
// (the settling-time limit excepted: the time is what is made small).
//
// The search works on the logarithms of the ratios, with a penalty for the
// requirements a set misses: the eight regimes' closed-form designs first,
// then a global stage (DIRECT-L of NLopt) over the box from a tenth of the
// least to ten times the largest designed value of each ratio, then local
// Nelder-Mead searches from the best points found so far, then Nelder-Mead
// restarted twice from the best with smaller simplices (a simplex that
// shrank on a plateau of the settling time starts afresh). The search estimates
// Ms on a grid; a set that would become the result is checked again with
// every figure exact. The result is never worse than the best closed-form
// design by the exact figures, and its ratios are rounded to the 15
// significant digits that number text shows, unless that makes it worse. Every stage is
// deterministic and the local searches are independent of each other, so the result has the same
// bits whatever the thread count. The sets flown so far can be counted while the search runs,
// against a budget known up front that the search never exceeds (it may end early).
#pragma once

#include "core/tuning/regime_figures.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap {

struct TRegimeTuningSettings {
    std::vector<int> regimes = {0, 1, 2, 3, 4, 5, 6, 7}; // indices into FlightRegimes
    TDesignRequirements requirements;                    // its settling-time limit is not used
    int global_evaluations = 300;                        // of the DIRECT-L stage; 0 skips it
    int local_starts = 4;        // local searches, from the best points so far
    int local_evaluations = 600; // at most, each (and each restart); 0 skips them
    int threads = 1;
};

struct TRegimeTuning {
    TGearRatios ratios; // as number text shows them, where that costs nothing
    // Of the ratios in each chosen regime, in the settings' order, with
    // every figure exact and checked against RegimeRequirements.
    std::vector<TRegimeFigures> figures;
    bool meets = false; // in every chosen regime
    // The largest 5 % settling time over the regimes; absent when some
    // regime does not settle.
    std::optional<double> worst_settling_5_s;
    double violation = 0; // the sum of the regimes' violations
    int evaluations = 0;  // sets flown in all chosen regimes
};

// Raises std::invalid_argument for an empty regime list or a regime index
// outside 0 ... 7; the designer's error if a closed-form design fails.
// Returns nothing when *cancel became true. flown, when given, counts the
// sets flown so far (for a progress display; the result is the same with
// it or without): it grows by the result's evaluations, at most by
// RegimeTuningBudget(s).
std::optional<TRegimeTuning> TuneForRegimes(const TRegimeTuningSettings& s,
                                            const std::atomic<bool>* cancel = nullptr,
                                            std::atomic<std::uint64_t>* flown = nullptr);

// The most sets a search with these settings flies: the eight closed-form
// designs, the global stage, each local search and the two restarts at
// their full budgets.
std::uint64_t RegimeTuningBudget(const TRegimeTuningSettings& s);

// The figures of a given set in the regimes, summed up as a tuning result
// (evaluations 0).
TRegimeTuning RegimeTuningOf(const TGearRatios& ratios, const std::vector<int>& regimes,
                             const TDesignRequirements& requirements);

} // namespace pitchap
