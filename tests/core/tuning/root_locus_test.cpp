// SPDX-License-Identifier: GPL-3.0-or-later
// The root locus of each gear ratio: its span, its points' poles and
// stability, the stability boundaries on it, and points placed where the
// poles move fast.
#include "core/analysis/closed_loop_poles.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/tuning/root_locus.h"
#include "core/tuning/stability_ranges.h"
#include "designed_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace pitchap {
namespace {

// The largest move of a pole between neighbouring points, relative to its
// distance from the origin (a pole going from -10 to -20 moves as far as
// one going from -1 to -2); the poles of two points are paired so that the
// largest move is least (poles that swap places in the sorted order are
// followed, not mistaken for a jump).
double LargestStep(const std::vector<TLocusPoint>& points) {
    double largest = 0.0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        std::array<std::size_t, 4> order = {0, 1, 2, 3};
        double least = INFINITY;
        do {
            double worst = 0.0;
            for (std::size_t i = 0; i < 4; ++i) {
                const TPole& a = points[k - 1].poles.poles[i];
                const TPole& b = points[k].poles.poles[order[i]];
                const double move = std::hypot(a.re - b.re, a.im - b.im);
                worst = std::max(worst, move / (std::max(a.wn_rad_s, b.wn_rad_s) + 0.1));
            }
            least = std::min(least, worst);
        } while (std::next_permutation(order.begin(), order.end()));
        largest = std::max(largest, least);
    }
    return largest;
}

TEST(RootLocus, SpansZeroToTheEndWithTheBoundariesAndTheDesign) {
    int boundaries_seen = 0;
    for (const TFlightRegime& regime : FlightRegimes) {
        for (TGearRatio g : AllGearRatios) {
            const TDesign d = testing::DesignedLoop(regime.C);
            const auto ranges = StabilityRanges(d, g);
            const double end = 10.0 * GearRatioOf(d, g);
            const TRootLocus locus = RootLocus(d, g, end, 200, ranges);
            SCOPED_TRACE(std::string(regime.name) + " " + std::string(GearRatioName(g)));
            ASSERT_GE(locus.points.size(), 200u);
            EXPECT_EQ(locus.points.front().value, 0.0);
            EXPECT_EQ(locus.points.back().value, end);
            for (std::size_t k = 1; k < locus.points.size(); ++k)
                EXPECT_LT(locus.points[k - 1].value, locus.points[k].value);
            for (const TLocusPoint& p : locus.points) {
                const TClosedLoopPoles poles = ClosedLoopPoles(WithGearRatio(d, g, p.value));
                // The same poles as the eigenvalues of the state matrix, to
                // rounding (a double pole to the square root of it).
                for (std::size_t i = 0; i < 4; ++i) {
                    const double tolerance = 1e-6 * (poles.poles[i].wn_rad_s + 1.0);
                    EXPECT_NEAR(p.poles.poles[i].re, poles.poles[i].re, tolerance) << p.value;
                    EXPECT_NEAR(p.poles.poles[i].im, poles.poles[i].im, tolerance) << p.value;
                }
                EXPECT_EQ(p.poles.stable, poles.stable) << p.value;
                EXPECT_EQ(p.stable, WithinStabilityRanges(ranges, p.value));
            }
            for (double b : StabilityBoundaries(ranges)) {
                if (b < 0.0 || b > end)
                    continue;
                ++boundaries_seen;
                const auto at = std::find_if(locus.points.begin(), locus.points.end(),
                                             [b](const TLocusPoint& p) { return p.value == b; });
                ASSERT_NE(at, locus.points.end()) << "boundary " << b;
                EXPECT_TRUE(at->boundary);
                EXPECT_FALSE(at->stable);
            }
            EXPECT_TRUE(
                std::any_of(locus.points.begin(), locus.points.end(), [&](const TLocusPoint& p) {
                    return p.value == GearRatioOf(d, g) && p.stable;
                }));
        }
    }
    EXPECT_GE(boundaries_seen, 8); // nu's boundary at 0 in every regime at least
}

TEST(RootLocus, PlacesItsPointsWhereThePolesMoveFast) {
    for (const TFlightRegime& regime : FlightRegimes) {
        for (TGearRatio g : AllGearRatios) {
            const TDesign d = testing::DesignedLoop(regime.C);
            const double end = 10.0 * GearRatioOf(d, g);
            const TRootLocus locus = RootLocus(d, g, end, 200, {});
            std::vector<TLocusPoint> even;
            for (int k = 0; k < 200; ++k) {
                TLocusPoint p;
                p.value = end * k / 199.0;
                p.poles = ClosedLoopPoles(WithGearRatio(d, g, p.value));
                even.push_back(p);
            }
            // Spaced by how far the poles move, the largest move is well
            // below that of as many points evenly spaced in the value.
            EXPECT_LT(LargestStep(locus.points), 0.75 * LargestStep(even))
                << regime.name << " " << GearRatioName(g);
        }
    }
}

TEST(RootLocus, RunsTowardsANegativeEnd) {
    const TDesign d = testing::DesignedLoop(FlightRegimes[3].C);
    const auto ranges = StabilityRanges(d, TGearRatio::Mu);
    const TRootLocus locus = RootLocus(d, TGearRatio::Mu, -2.0, 200, ranges);
    ASSERT_GE(locus.points.size(), 200u);
    EXPECT_EQ(locus.points.front().value, 0.0);
    EXPECT_EQ(locus.points.back().value, -2.0);
    for (std::size_t k = 1; k < locus.points.size(); ++k)
        EXPECT_GT(locus.points[k - 1].value, locus.points[k].value);
    // mu's lower boundary lies between -2 and 0 and is on the locus.
    ASSERT_FALSE(ranges.empty());
    ASSERT_GT(ranges[0].from, -2.0);
    EXPECT_TRUE(std::any_of(locus.points.begin(), locus.points.end(), [&](const TLocusPoint& p) {
        return p.value == ranges[0].from && p.boundary;
    }));
}

TEST(RootLocus, EndOfTheSpan) {
    struct Case {
        double current, designed, end;
    };
    const Case cases[] = {
        {2.5, 1.0, 25.0}, {-0.5, 1.0, -5.0}, {0.0, 3.0, 30.0}, {0.0, 0.0, 1.0}, {NAN, 0.0, 1.0}};
    for (const Case& c : cases)
        EXPECT_EQ(RootLocusEnd(c.current, c.designed), c.end) << c.current << " " << c.designed;
}

} // namespace
} // namespace pitchap
