// SPDX-License-Identifier: GPL-3.0-or-later
// One gear-ratio set flown in several flight regimes at once: each regime's
// Euler run (the regimes side by side in the simulation's vector lanes),
// its loop analysis, and its figures checked against the requirements.
#pragma once

#include "core/model/design.h"
#include "core/model/errors.h"
#include "core/tuning/design_requirements.h"

#include <array>
#include <optional>
#include <vector>

namespace pitchap {

struct TRegimeFigures {
    int regime = 0;                      // index into FlightRegimes
    TMathError error = TMathError::None; // of the Euler run
    TStepMetrics metrics;                // of a completed run
    std::optional<double> peak_command;  // of a completed run
    TClosedLoopPoles poles;
    TLoopMargins margins;
    std::optional<TRobustnessPeaks> robustness; // for a stable loop
    std::array<TRequirementCheck, RequirementCount> checks{};
    bool meets = false; // every check met
    // How far the regime is from meeting: 0 when it meets, else the sum over
    // the checks not met of the distance to the limit relative to the
    // limit's size, or to a unit of the requirement where the limit is
    // smaller (1 %, 1 s, 0.1 of damping, 1 degree, 1 dB, 0.01 s, 0.1 of Ms
    // and of the command: a limit at or near 0), at most 1e6 each; 1 for a
    // missing figure; plus 1 for an unstable loop.
    double violation = 0;
};

// The requirements of a set flown in several regimes: the settling-time
// limit of r gives way to "settles within 5 % at all" (an infinite limit).
TDesignRequirements RegimeRequirements(TDesignRequirements r);

// The figures of the ratios in each of the regimes (indices into
// FlightRegimes, in that order), checked against r as it is given. Raises
// nothing. With quick_sensitivity, Ms is SensitivityPeakEstimate's (the
// other robustness figures are then left at their defaults): for a search.
std::vector<TRegimeFigures> FlyInRegimes(const TGearRatios& ratios, const std::vector<int>& regimes,
                                         const TDesignRequirements& r,
                                         bool quick_sensitivity = false);

// The same for sets of coefficients C1 ... C5 of one's own (regime 0 in the
// result): the robustness check flies drawn coefficients.
std::vector<TRegimeFigures> FlyWithCoefficients(const TGearRatios& ratios,
                                                const std::vector<std::array<double, 5>>& sets,
                                                const TDesignRequirements& r,
                                                bool quick_sensitivity = false);

// Checks and violation of one regime's figures against r (fills checks,
// meets and violation from the rest).
void CheckRegimeFigures(TRegimeFigures& f, const TDesignRequirements& r);

} // namespace pitchap
