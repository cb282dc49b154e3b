// SPDX-License-Identifier: GPL-3.0-or-later
// The eight regimes' own designs and every design flown in every regime.
#include "core/analysis/regime_cross_table.h"
#include "core/model/flight_regimes.h"
#include "core/model/pitch_simulation.h"
#include "core/model/step_metrics.h"
#include "designed_response.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pitchap {
namespace {

// Every field is compared with EXPECT_EQ, with no tolerance, so the table must reach the same
// doubles bit for bit as the path it is checked against.
void ExpectSameMetrics(const TStepMetrics& a, const TStepMetrics& b) {
    EXPECT_EQ(a.final_value, b.final_value);
    EXPECT_EQ(a.peak_value, b.peak_value);
    EXPECT_EQ(a.overshoot_percent, b.overshoot_percent);
    EXPECT_EQ(a.settling_time_5_s, b.settling_time_5_s);
    EXPECT_EQ(a.settling_time_2_s, b.settling_time_2_s);
}

TEST(RegimeCrossTable, DiagonalIsEachRegimesOwnBuild) {
    const TRegimeCrossTable table = ComputeRegimeCrossTable();
    for (int i = 0; i < RegimeCount; ++i) {
        SCOPED_TRACE(i);
        const auto n = static_cast<std::size_t>(i);
        // Each regime is designed and simulated afresh from its own coefficients, as a Build does,
        // to serve as the reference for its table row.
        const testing::TDesignedResponse build = testing::DesignAndSimulate(FlightRegimes[n].C);
        const TRegimeDesign& r = table.regimes[n];
        EXPECT_EQ(r.design.C3, FlightRegimes[n].C[2]);
        EXPECT_EQ(r.design.mu, build.mu);
        EXPECT_EQ(r.design.iv, build.iv);
        EXPECT_EQ(r.design.nu, build.nu);
        EXPECT_EQ(r.Tnu, build.Tnu);
        // Asserted before the dereference below, so a missing response stops this regime's checks
        // instead of crashing.
        ASSERT_TRUE(r.response);
        EXPECT_TRUE(std::equal(r.response->begin(), r.response->end(), build.Teta->begin()));
        ASSERT_TRUE(table.flights[n][n].metrics);
        ExpectSameMetrics(*table.flights[n][n].metrics, ComputeStepMetrics(*build.Teta));
    }
}

// Gears designed for regime i are flown with the coefficients of regime j; 0 and 7 are tried both
// ways, and 3 with 6 once.
TEST(RegimeCrossTable, OffDiagonalFliesOneRegimesGearsWithAnothersCoefficients) {
    const TRegimeCrossTable table = ComputeRegimeCrossTable();
    const std::pair<int, int> pairs[] = {{0, 7}, {7, 0}, {3, 6}};
    for (const auto& [i, j] : pairs) {
        SCOPED_TRACE(::testing::Message() << i << " -> " << j);
        const TDesign& gears = table.regimes[static_cast<std::size_t>(i)].design;
        const double* C = FlightRegimes[static_cast<std::size_t>(j)].C;
        TSampleArray Teta;
        // All five coefficients of regime j go in, with the three gear ratios of regime i.
        SimulateStepResponse(C[0], C[1], C[2], C[3], C[4], gears.mu, gears.iv, gears.nu, Teta);
        const TRegimeFlight& flight =
            table.flights[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        ASSERT_TRUE(flight.metrics);
        // An empty error means the flight completed.
        EXPECT_TRUE(flight.error.empty());
        ExpectSameMetrics(*flight.metrics, ComputeStepMetrics(Teta));
    }
}

} // namespace
} // namespace pitchap
