// SPDX-License-Identifier: GPL-3.0-or-later
// The gear ratios and the step response for a set of coefficients, as a
// Build computes them: the design, then the simulation into a fresh store.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/tuning/regime_figures.h"

#include <memory>

namespace pitchap::testing {

struct TDesignedResponse {
    double mu = 0, iv = 0, nu = 0, Tnu = 0;
    std::unique_ptr<TSampleArray> Teta = std::make_unique<TSampleArray>();
};

inline TDesignedResponse DesignAndSimulate(const double (&C)[5]) {
    TDesignedResponse r;
    double c[5] = {C[0], C[1], C[2], C[3], C[4]};
    TController().CalcParam(c[0], c[1], c[2], c[3], c[4], r.mu, r.iv, r.nu, r.Tnu);
    SimulateStepResponse(c[0], c[1], c[2], c[3], c[4], r.mu, r.iv, r.nu, *r.Teta);
    return r;
}

// The coefficients with their gear ratios (the design alone, no simulation).
inline TDesign DesignedLoop(const double (&C)[5]) {
    double c[5] = {C[0], C[1], C[2], C[3], C[4]};
    TDesign d{{C[0], C[1], C[2], C[3], C[4]}, {}};
    double Tnu = 0;
    TController().CalcParam(c[0], c[1], c[2], c[3], c[4], d.mu, d.iv, d.nu, Tnu);
    return d;
}

// The gear ratios designed for one flight regime.
inline TGearRatios DesignedRatios(int regime) {
    const TDesign d = DesignedLoop(FlightRegimes[static_cast<std::size_t>(regime)].C);
    return {d.mu, d.iv, d.nu};
}

} // namespace pitchap::testing
