// SPDX-License-Identifier: GPL-3.0-or-later
// The search of a robust tuning: the set of gear ratios whose least share,
// over the chosen regimes, of drawn aircraft that meet every requirement
// (drawn_aircraft.h) is largest, among the sets that meet every requirement
// on the nominal aircraft; of equal shares, the one with the least worst
// nominal 5 % settling time.
//
// It starts from the nominal tuning's set (TuneForRegimes) and the eight
// regimes' closed-form designs, then runs Nelder-Mead searches on the
// logarithms of the ratios from the best of them, each on its own (in
// parallel on the threads, merged in order), steered by the smooth share
// with a small weight on the settling time, and restarts twice from the
// best with smaller simplices. A last search from the best makes the worst
// nominal settling time short while the least share holds. The sets are
// ranked by their true shares; the nominal figures are exact.
#pragma once

#include "core/tuning/robust_tuning.h"

namespace pitchap {

// The set found, its nominal figures in the regimes and the sets flown
// (nominal search included); nothing when *cancel became true. progress
// counts the aircraft flown, at most RobustSearchBudget(s).
std::optional<TRegimeTuning> RobustSearch(const TRobustTuningSettings& s,
                                          const std::atomic<bool>* cancel,
                                          std::atomic<std::uint64_t>* progress);

std::uint64_t RobustSearchBudget(const TRobustTuningSettings& s);

} // namespace pitchap
