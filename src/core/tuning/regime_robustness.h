// SPDX-License-Identifier: GPL-3.0-or-later
// How robust a gear-ratio set is in each of several flight regimes: Monte
// Carlo around each regime's coefficients, each sample checked against the
// requirements.
//
// Sample i of a regime draws C1 ... C5 within ± spread percent of the
// regime's coefficients exactly as Monte Carlo does (coefficient_draws.h:
// the same seed gives the same coefficients as pitchap-cli --monte-carlo
// for that regime's preset) and flies in the simulation's lanes, with its
// peak command. A sample that meets the requirements on its response is
// then screened for those on its loop (requirement_screen.h: the verdict of
// the figures regime_figures.h computes for the tuned set itself, without
// computing them). Chunks of samples
// run on several threads and are counted in order: the same bits whatever
// the thread count.
#pragma once

#include "core/tuning/regime_figures.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap {

struct TRegimeRobustnessSettings {
    double spread_percent = 20;
    std::uint64_t samples_per_regime = 1000;
    std::uint64_t seed = 1;
    int threads = 1;
};

struct TRegimeRobustness {
    int regime = 0;
    std::uint64_t samples = 0;
    std::uint64_t meeting = 0; // samples that meet every requirement
    double share_percent = 0;  // meeting * 100 / samples
    std::uint64_t errors = 0;  // samples whose Euler run ended in an error
    // Over the samples that ran without an error (overshoot) and that
    // settled (settling time); absent where there is none.
    std::optional<double> worst_overshoot_percent;
    std::optional<double> worst_settling_5_s;
    // The samples that miss each requirement by their exact figures, in the
    // order of TRequirement: a sample may miss several, and one whose Euler
    // run failed misses those on its response.
    std::array<std::uint64_t, RequirementCount> missed{};
};

// The requirement most samples miss (the first of equals); absent when
// none misses any.
std::optional<TRequirement> MostMissed(const TRegimeRobustness& r);

// One entry per regime, in the order given; requirements as
// RegimeRequirements makes them. Nothing when *cancel became true; done
// counts the samples flown so far (for a progress display).
std::optional<std::vector<TRegimeRobustness>>
RegimeRobustness(const TGearRatios& ratios, const std::vector<int>& regimes,
                 const TDesignRequirements& requirements, const TRegimeRobustnessSettings& s,
                 const std::atomic<bool>* cancel = nullptr,
                 std::atomic<std::uint64_t>* done = nullptr);

} // namespace pitchap
