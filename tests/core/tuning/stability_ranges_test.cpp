// SPDX-License-Identifier: GPL-3.0-or-later
// The stability ranges of each gear ratio against the eigenvalues of the
// state matrix (an independent test of stability) at values across the
// line and just inside and outside every boundary.
#include "core/analysis/closed_loop_poles.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/tuning/characteristic_polynomial.h"
#include "core/tuning/stability_ranges.h"
#include "designed_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pitchap {
namespace {

// Every regime's design, as designed and with one ratio moved far.
std::vector<TLoopDesign> Designs() {
    std::vector<TLoopDesign> designs;
    for (const TFlightRegime& regime : FlightRegimes) {
        const TLoopDesign d = testing::DesignedLoop(regime.C);
        designs.push_back(d);
        for (TGearRatio g : AllGearRatios)
            for (double factor : {-0.5, 0.1, 30.0})
                designs.push_back(WithGearRatio(d, g, factor * GearRatioOf(d, g)));
    }
    return designs;
}

TEST(StabilityRanges, AgreeWithTheEigenvaluesOfTheStateMatrix) {
    int boundaries = 0;
    for (const TLoopDesign& d : Designs()) {
        for (TGearRatio g : AllGearRatios) {
            const auto ranges = StabilityRanges(d, g);
            const double v = GearRatioOf(d, g);
            std::vector<double> values;
            for (int k = -40; k <= 40; ++k)
                values.push_back(v * std::pow(1.25, k) * (k % 2 == 0 ? 1.0 : -1.0));
            for (double b : StabilityBoundaries(ranges)) {
                ++boundaries;
                const double step = b == 0.0 ? 1e-9 : 1e-7 * std::fabs(b);
                values.push_back(b - step);
                values.push_back(b + step);
            }
            for (double x : values) {
                const TLoopDesign moved = WithGearRatio(d, g, x);
                EXPECT_EQ(WithinStabilityRanges(ranges, x), ClosedLoopPoles(moved).stable)
                    << GearRatioName(g) << " = " << x << " in C1 = " << d.C1 << " mu " << d.mu
                    << " iv " << d.iv << " nu " << d.nu;
                EXPECT_EQ(HurwitzStable(CharacteristicPolynomial(moved)),
                          ClosedLoopPoles(moved).stable);
            }
        }
    }
    EXPECT_GT(boundaries, 100); // the boundaries were tested, not only the open line
}

TEST(StabilityRanges, AreOrderedDisjointAndOpenAtTheirEnds) {
    for (const TLoopDesign& d : Designs()) {
        for (TGearRatio g : AllGearRatios) {
            const auto ranges = StabilityRanges(d, g);
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                EXPECT_LT(ranges[i].from, ranges[i].to);
                if (i > 0) {
                    EXPECT_LT(ranges[i - 1].to, ranges[i].from); // merged when they meet
                }
                EXPECT_FALSE(WithinStabilityRanges(ranges, ranges[i].from));
                EXPECT_FALSE(WithinStabilityRanges(ranges, ranges[i].to));
            }
        }
    }
}

TEST(StabilityRanges, NoneForALoopNoRatioCanStabilise) {
    const TLoopDesign regime0 = testing::DesignedLoop(FlightRegimes[0].C);
    TLoopDesign no_elevator = regime0, no_lag = regime0, nan_design = regime0;
    no_elevator.C3 = 0.0; // the ratios do not reach the loop: a double pole at 0
    no_lag.C4 = 0.0;      // a0 = 0 whatever the ratios: a pole at 0
    nan_design.C2 = NAN;
    for (const TLoopDesign& d : {no_elevator, no_lag, nan_design})
        for (TGearRatio g : AllGearRatios)
            EXPECT_TRUE(StabilityRanges(d, g).empty()) << GearRatioName(g) << " C3 " << d.C3;
}

TEST(StabilityRanges, TheIntegralGainStartsAtPositiveZero) {
    // a0 = C3*C4*nu: the boundary nu = 0 is exact, and written "0", not "-0".
    const auto ranges = StabilityRanges(testing::DesignedLoop(FlightRegimes[0].C), TGearRatio::Nu);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].from, 0.0);
    EXPECT_FALSE(std::signbit(ranges[0].from));
}

} // namespace
} // namespace pitchap
