// SPDX-License-Identifier: GPL-3.0-or-later
// The gear ratios and the step response for a set of coefficients, as a
// Build computes them: the design, then the simulation into a fresh store.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/tuning/regime_figures.h"

#include <memory>

namespace pitchap::testing {

struct TDesignedResponse {
    double mu = 0, iv = 0, nu = 0, Tnu = 0;
    std::unique_ptr<TSampleArray> Teta = std::make_unique<TSampleArray>();
};

inline TDesignedResponse DesignAndSimulate(const TCoefficients& C) {
    TDesignedResponse r;
    const TDesign d = DesignFor(C);
    r.mu = d.mu, r.iv = d.iv, r.nu = d.nu, r.Tnu = d.Tnu;
    SimulateStepResponse(d, *r.Teta);
    return r;
}

inline TDesignedResponse DesignAndSimulate(const double (&C)[5]) {
    return DesignAndSimulate(TCoefficients::Of(C));
}

// The coefficients with their gear ratios (the design alone, no simulation).
inline TDesign DesignedLoop(const double (&C)[5]) {
    return DesignFor(TCoefficients{C[0], C[1], C[2], C[3], C[4]});
}

// The gear ratios designed for one flight regime.
inline TGearRatios DesignedRatios(int regime) {
    const TDesign d = DesignedLoop(FlightRegimes[static_cast<std::size_t>(regime)].C);
    return {d.mu, d.iv, d.nu};
}

} // namespace pitchap::testing
