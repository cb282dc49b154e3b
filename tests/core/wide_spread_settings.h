// SPDX-License-Identifier: GPL-3.0-or-later
// Monte Carlo settings whose samples go every way: regime 0's design with
// its gear ratios scaled up and a wide spread, so that some samples settle,
// some diverge and some overflow.
#pragma once

#include "core/model/gear_ratios.h"
#include "core/uncertainty/monte_carlo.h"

#include <algorithm>

namespace pitchap {

inline TMonteCarloSettings WideSpreadSettings(std::uint64_t samples, int threads) {
    TMonteCarloSettings s;
    double c[5] = {0.762, 15.45, 2.83, 0.841, 0.309};
    std::copy(c, c + 5, s.nominal);
    const TGearRatios g = DesignGearRatios(TCoefficients{c[0], c[1], c[2], c[3], c[4]});
    s.mu = g.mu, s.iv = g.iv, s.nu = g.nu, s.Tnu = g.Tnu;
    s.mu *= 8, s.iv *= 8;
    s.spread_percent = 120;
    s.seed = 11;
    s.samples = samples;
    s.threads = threads;
    return s;
}

} // namespace pitchap
