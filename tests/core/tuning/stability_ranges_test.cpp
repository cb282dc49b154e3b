// SPDX-License-Identifier: GPL-3.0-or-later
// The stability ranges of each gear ratio against the eigenvalues of the
// state matrix (an independent test of stability) at values across the
// line and just inside and outside every boundary.
#include "core/analysis/closed_loop_analysis.h"
#include "core/analysis/closed_loop_poles.h"
#include "core/analysis/hurwitz_stability.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/tuning/robustness_peaks.h"
#include "core/tuning/root_locus.h"
#include "core/tuning/stability_ranges.h"
#include "designed_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace pitchap {
namespace {

// Every regime's design, as designed and with one ratio moved far.
std::vector<TDesign> Designs() {
    std::vector<TDesign> designs;
    for (const TFlightRegime& regime : FlightRegimes) {
        const TDesign d = testing::DesignedLoop(regime.C);
        designs.push_back(d);
        for (TGearRatio g : AllGearRatios)
            for (double factor : {-0.5, 0.1, 30.0})
                designs.push_back(WithGearRatio(d, g, factor * GearRatioOf(d, g)));
    }
    return designs;
}

TEST(StabilityRanges, AgreeWithTheEigenvaluesOfTheStateMatrix) {
    int boundaries = 0;
    for (const TDesign& d : Designs()) {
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
                const TDesign moved = WithGearRatio(d, g, x);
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
    for (const TDesign& d : Designs()) {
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
    const TDesign regime0 = testing::DesignedLoop(FlightRegimes[0].C);
    TDesign no_elevator = regime0, no_lag = regime0, nan_design = regime0;
    no_elevator.C3 = 0.0; // the ratios do not reach the loop: a double pole at 0
    no_lag.C4 = 0.0;      // a0 = 0 whatever the ratios: a pole at 0
    nan_design.C2 = NAN;
    for (const TDesign& d : {no_elevator, no_lag, nan_design})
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

// Whether the loop is stable, as each view of it says: the analysis (its
// poles), the robustness figures (present for a stable loop only), each
// ratio's stability ranges and the point of its root locus at the ratio's
// own value.
struct TVerdicts {
    bool analysis = false, robustness = false;
    std::vector<bool> ranges, locus;
};

TVerdicts VerdictsOf(const TDesign& d) {
    TVerdicts v;
    v.analysis = AnalyseDesign(d).poles.stable;
    v.robustness = RobustnessPeaks(d).has_value();
    for (TGearRatio g : AllGearRatios) {
        const auto ranges = StabilityRanges(d, g);
        const double value = GearRatioOf(d, g);
        v.ranges.push_back(WithinStabilityRanges(ranges, value));
        const TRootLocus locus = RootLocus(d, g, RootLocusEnd(value, 1.0), 20, ranges);
        const auto own = std::find_if(locus.points.begin(), locus.points.end(),
                                      [&](const TLocusPoint& p) { return p.value == value; });
        EXPECT_NE(own, locus.points.end()) << GearRatioName(g);
        if (own != locus.points.end())
            v.locus.push_back(own->stable);
    }
    return v;
}

TEST(StabilityVerdict, IsTheSameInEveryViewOfTheLoop) {
    // Regime 0's design with nu at 1e-16, where the eigenvalue solver puts a
    // pole at +2e-16 although a0 = C3*C4*nu > 0; the verdicts expected are
    // the exact Hurwitz test's in rational arithmetic
    // (stability_verdicts_reference.py beside this file).
    const TDesign regime0 = testing::DesignedLoop(FlightRegimes[0].C);
    const struct {
        double nu;
        bool stable;
    } cases[] = {{1e-16, true}, {1e-320, true}, {0.0, false}, {-1e-16, false}, {-1e-320, false}};
    for (const auto& c : cases) {
        char trace[32];
        std::snprintf(trace, sizeof trace, "nu %g", c.nu);
        SCOPED_TRACE(trace);
        TDesign d = regime0;
        d.nu = c.nu;
        const TVerdicts v = VerdictsOf(d);
        EXPECT_EQ(v.analysis, c.stable);
        EXPECT_EQ(v.robustness, c.stable);
        EXPECT_EQ(v.ranges, std::vector<bool>(3, c.stable));
        EXPECT_EQ(v.locus, std::vector<bool>(3, c.stable));
    }
}

TEST(StabilityVerdict, RatiosWhoseCoefficientsOverflowAreDecidedAsTheirRangeSays) {
    // mu = 1.7e307: the poles cannot be computed and the Hurwitz
    // determinant overflows in doubles; mu's stability range (-0.48, inf)
    // and its root locus (up to 1.7e308) hold the value, and so do the
    // analysis and the robustness figures (L itself is still finite).
    TDesign d = testing::DesignedLoop(FlightRegimes[0].C);
    d.mu = 1.7e307;
    const TVerdicts v = VerdictsOf(d);
    EXPECT_TRUE(v.analysis);
    EXPECT_TRUE(v.robustness);
    ASSERT_EQ(v.ranges.size(), 3u);
    ASSERT_EQ(v.locus.size(), 3u);
    EXPECT_TRUE(v.ranges[0]);
    EXPECT_TRUE(v.locus[0]);
}

} // namespace
} // namespace pitchap
