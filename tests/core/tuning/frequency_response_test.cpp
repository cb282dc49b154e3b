// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency response: the grid, L against the loop transfer function,
// S and T against their definitions, and the unwrapped phase.
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/tuning/frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace pitchap {
namespace {

TEST(FrequencyResponse, GridLoopSensitivitiesAndPhase) {
    for (const TFlightRegime& regime : FlightRegimes) {
        double c[5] = {regime.C[0], regime.C[1], regime.C[2], regime.C[3], regime.C[4]};
        TDesign d{{c[0], c[1], c[2], c[3], c[4]}, {}};
        double Tnu = 0;
        TController().CalcParam(c[0], c[1], c[2], c[3], c[4], d.mu, d.iv, d.nu, Tnu);
        d.iv *= 3.0; // a loop with a resonance, so that |S| and |T| rise above 0 dB
        const auto points = FrequencyResponse(d, 1e-3, 1e3, 400);
        const TLoopTransfer L = LoopTransfer(d);
        ASSERT_EQ(points.size(), 400u);
        EXPECT_EQ(points.front().omega_rad_s, 1e-3);
        EXPECT_EQ(points.back().omega_rad_s, 1e3);
        double top_s = -INFINITY;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const TFrequencyPoint& p = points[k];
            SCOPED_TRACE(p.omega_rad_s);
            if (k > 0) {
                const double ratio = p.omega_rad_s / points[k - 1].omega_rad_s;
                EXPECT_NEAR(ratio, std::pow(10.0, 6.0 / 399.0), 1e-12);
                EXPECT_LT(std::fabs(p.l_phase_deg - points[k - 1].l_phase_deg), 180.0);
            }
            const std::complex<double> loop = LoopFrequencyResponse(L, p.omega_rad_s);
            EXPECT_LE(std::abs(p.L - loop), 1e-14 * std::abs(loop));
            const std::complex<double> S = 1.0 / (1.0 + p.L), T = p.L / (1.0 + p.L);
            EXPECT_NEAR(p.l_mag_db, 20.0 * std::log10(std::abs(p.L)), 1e-9);
            EXPECT_NEAR(p.s_mag_db, 20.0 * std::log10(std::abs(S)), 1e-6);
            EXPECT_NEAR(p.t_mag_db, 20.0 * std::log10(std::abs(T)), 1e-6);
            // The unwrapped phase is arg L up to whole turns.
            const double turns = (p.l_phase_deg - std::arg(p.L) * 180.0 / std::numbers::pi) / 360.0;
            EXPECT_NEAR(turns, std::round(turns), 1e-9);
            top_s = std::max(top_s, p.s_mag_db);
        }
        // The double integrator: |L| falls 40 dB per decade at low frequency,
        // where |T| is about 0 dB and |S| far below it.
        EXPECT_NEAR((points[0].l_mag_db - points[1].l_mag_db) * 399.0 / 6.0, 40.0, 2.0);
        EXPECT_NEAR(points[0].t_mag_db, 0.0, 1e-3);
        EXPECT_LT(points[0].s_mag_db, -60.0);
        EXPECT_GT(top_s, 0.0);
    }
}

} // namespace
} // namespace pitchap
