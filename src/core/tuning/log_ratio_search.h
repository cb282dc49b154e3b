// SPDX-License-Identifier: GPL-3.0-or-later
// The searches of the tunings for several regimes run NLopt on the
// logarithms of mu, iv and nu: one stage of such a search, with cancelling
// and exceptions handled at NLopt's C boundary.
#pragma once

#include "core/model/design.h"

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace pitchap {

using TLogRatios = std::array<double, 3>; // ln mu, ln iv, ln nu

TGearRatios RatiosAt(const TLogRatios& x);
TLogRatios LogOf(const TGearRatios& g);

// The eight flight regimes' closed-form designs, where the searches start,
// and the box they keep to: from a tenth of the least to ten times the
// largest designed value of each ratio.
struct TClosedFormBox {
    std::vector<TGearRatios> designs; // in the order of FlightRegimes
    TLogRatios lower{}, upper{};
};
TClosedFormBox ClosedFormBox();

enum class TSearchStage {
    Global, // DIRECT-L over the box
    Local,  // Nelder-Mead from the start, first steps of the given size
};

// Runs one stage on the objective f from x within the box [lower, upper]
// for at most `evaluations` calls of f (at least 1: NLopt takes 0 for no
// limit), and returns the point NLopt ends on (the caller records the best
// points itself). Stops early once *cancel is true; an exception thrown by
// f stops the stage and is raised again here.
TLogRatios SearchStage(TSearchStage stage, const std::function<double(const TLogRatios&)>& f,
                       const std::atomic<bool>* cancel, TLogRatios x, const TLogRatios& lower,
                       const TLogRatios& upper, int evaluations, double step);

} // namespace pitchap
