// SPDX-License-Identifier: GPL-3.0-or-later
// The aircraft a robust tuning tunes for, and how a set of gear ratios does
// on them. In each chosen regime, sample i draws C1 ... C5 within ± spread
// percent of the regime's coefficients exactly as the robustness check
// draws them (regime_robustness.h), once, so that a set's score is a
// deterministic function of its ratios (common random numbers).
//
// The score has two parts. The share of samples that meet every requirement
// is the robustness check's verdict: the response's figures, then the
// requirement screen. It is a step function of the ratios, which leaves a
// search nothing to follow, so the score also has a smooth stand-in: each
// sample's slack (the worst over the requirements of its figure's distance
// past the limit, relative to the limit as the violation of regime_figures.h
// measures it: negative when every requirement holds, 1 for a missing
// figure or an unstable loop) through a sigmoid, averaged. Its Ms is the
// quick estimate, as the nominal search's.
#pragma once

#include "core/model/design.h"
#include "core/tuning/design_requirements.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pitchap {

struct TRobustScore {
    // Per regime, in the order given: the share of the samples that meet
    // every requirement, in percent, and its smooth stand-in, 0 ... 1.
    std::vector<double> share_percent;
    std::vector<double> smooth_share;
    // Their least over the regimes.
    double least_share_percent = 0;
    double least_smooth_share = 0;
};

class TDrawnAircraft {
public:
    // The requirements as RegimeRequirements makes them; regimes are indices
    // into FlightRegimes.
    TDrawnAircraft(const std::vector<int>& regimes, const TDesignRequirements& requirements,
                   double spread_percent, std::uint64_t samples_per_regime, std::uint64_t seed);

    // Safe to call from several threads at once.
    TRobustScore Score(const TGearRatios& ratios) const;
    // The aircraft one score flies.
    std::uint64_t Count() const;

private:
    std::vector<std::vector<std::array<double, 5>>> drawn_; // per regime
    TDesignRequirements requirements_;
};

} // namespace pitchap
