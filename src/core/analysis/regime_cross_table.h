// SPDX-License-Identifier: GPL-3.0-or-later
// The eight flight regimes, each with its own design, and every design
// flown in every regime: gear ratios designed for regime i with the
// coefficients of regime j.
//
// The responses are the program's own Euler runs, so the diagonal holds the
// same figures as a Build in the regime.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/model/flight_regimes.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace pitchap {

inline constexpr int RegimeCount = static_cast<int>(FlightRegimes.size());

struct TRegimeDesign {
    TDesign design; // the regime's coefficients and its own gear ratios
    double Tnu = 0;
    std::shared_ptr<const TSampleArray> response; // its Euler run
};

struct TRegimeFlight {
    // The figures of the run; absent when the run failed, with the error's
    // message in error.
    std::optional<TStepMetrics> metrics;
    std::string error;
};

struct TRegimeCrossTable {
    std::array<TRegimeDesign, RegimeCount> regimes;
    // flights[i][j]: the gear ratios of regime i, the coefficients of regime j.
    std::array<std::array<TRegimeFlight, RegimeCount>, RegimeCount> flights;
};

// Raises the design's error if a regime's own design fails (none does).
TRegimeCrossTable ComputeRegimeCrossTable();

} // namespace pitchap
