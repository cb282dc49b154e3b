// SPDX-License-Identifier: GPL-3.0-or-later
// The robustness peaks against a dense frequency sweep of |S|, |T| and
// |S - T| (another method than the roots of the stationarity polynomial),
// over stable designs with the ratios as designed and moved by hand.
#include "core/analysis/hurwitz_stability.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/robustness_peaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace pitchap {
namespace {

std::vector<TDesign> StableDesigns() {
    std::vector<TDesign> designs;
    for (const TFlightRegime& regime : FlightRegimes) {
        double c[5] = {regime.C[0], regime.C[1], regime.C[2], regime.C[3], regime.C[4]};
        TDesign d{{c[0], c[1], c[2], c[3], c[4]}, {}};
        double Tnu = 0;
        TController().CalcParam(c[0], c[1], c[2], c[3], c[4], d.mu, d.iv, d.nu, Tnu);
        for (TGearRatio g : AllGearRatios)
            for (double factor : {0.1, 0.5, 1.0, 3.0, 10.0}) {
                const TDesign moved = WithGearRatio(d, g, factor * GearRatioOf(d, g));
                if (HurwitzStable(CharacteristicPolynomial(moved)))
                    designs.push_back(moved);
            }
    }
    return designs;
}

struct TSweptPeak {
    double value = 0, omega = 0;
};

// The largest of |top(jw)| / |D + N| over 20000 log-spaced w in 1e-3 ... 1e3.
template <class Top> TSweptPeak Sweep(const TDesign& d, Top top) {
    const TLoopTransfer L = LoopTransfer(d);
    TSweptPeak peak;
    for (int k = 0; k < 20000; ++k) {
        const double w = std::pow(10.0, -3.0 + 6.0 * k / 19999.0);
        const std::complex<double> s(0.0, w);
        const std::complex<double> n = Evaluate(L.numerator, s), den = Evaluate(L.denominator, s);
        const double value = std::abs(top(n, den)) / std::abs(den + n);
        if (value > peak.value)
            peak = {value, w};
    }
    return peak;
}

// The swept maximum lies at most a sweep step's rounding below the peak,
// never above it; a limit of 1 means that nothing inside exceeds 1.
void ExpectPeak(double peak, double omega, const TSweptPeak& swept, double limit_omega) {
    EXPECT_LE(swept.value, peak * (1.0 + 1e-12));
    if (peak == 1.0 && omega == limit_omega)
        return;
    EXPECT_GT(peak, 1.0);
    EXPECT_GE(swept.value, peak * (1.0 - 1e-5));
    EXPECT_NEAR(std::log10(omega), std::log10(swept.omega), 1e-3);
}

TEST(RobustnessPeaks, AgreeWithADenseSweep) {
    const std::vector<TDesign> designs = StableDesigns();
    ASSERT_GE(designs.size(), 80u);
    int interior_s = 0, interior_t = 0;
    for (const TDesign& d : designs) {
        SCOPED_TRACE(::testing::Message()
                     << "C1 " << d.C1 << " mu " << d.mu << " iv " << d.iv << " nu " << d.nu);
        const auto r = RobustnessPeaks(d);
        ASSERT_TRUE(r.has_value());
        ExpectPeak(r->sensitivity_peak, r->sensitivity_peak_rad_s,
                   Sweep(d, [](auto, auto den) { return den; }), INFINITY);
        ExpectPeak(r->complementary_peak, r->complementary_peak_rad_s,
                   Sweep(d, [](auto n, auto) { return n; }), 0.0);
        interior_s += r->sensitivity_peak > 1.0;
        interior_t += r->complementary_peak > 1.0;

        const TSweptPeak difference = Sweep(d, [](auto n, auto den) { return den - n; });
        const double sup = 2.0 / r->disk_margin;
        EXPECT_LE(difference.value, sup * (1.0 + 1e-12));
        EXPECT_GE(difference.value, sup * (1.0 - 1e-5));
        const double a = r->disk_margin;
        EXPECT_NEAR(r->disk_gain_margin_db, 20.0 * std::log10((2.0 + a) / (2.0 - a)), 1e-12);
        EXPECT_NEAR(r->disk_phase_margin_deg, 2.0 * std::atan(a / 2.0) * 180.0 / std::numbers::pi,
                    1e-12);
        // S - T = 2S - 1, so sup |S - T| >= 2 Ms - 1.
        EXPECT_LE(a, 2.0 / (2.0 * r->sensitivity_peak - 1.0) * (1.0 + 1e-12));
    }
    // Both kinds occur: peaks inside and the limits at 0 or infinity.
    EXPECT_GT(interior_s, 0);
    EXPECT_LT(interior_s, static_cast<int>(designs.size()));
    EXPECT_GT(interior_t, 0);
}

TEST(RobustnessPeaks, NoneForAnUnstableLoop) {
    TDesign d{0.762, 15.45, 2.83, 0.841, 0.309, 2.67311, 7.9339, 180.155};
    EXPECT_FALSE(RobustnessPeaks(d).has_value());
    d.nu = 0.0; // a pole at 0: on the boundary, not stable
    EXPECT_FALSE(RobustnessPeaks(d).has_value());
    d.nu = NAN;
    EXPECT_FALSE(RobustnessPeaks(d).has_value());
}

TEST(RobustnessPeaks, DiskMarginBelowTwoWithTheDoubleIntegrator) {
    // |S - T| = |1 - L| / |1 + L| exceeds 1 where L is large, real and
    // negative, as at low frequency: sup |S - T| > 1, alpha < 2, and the
    // disk's gain margin is finite.
    for (const TDesign& d : StableDesigns()) {
        const auto r = RobustnessPeaks(d);
        ASSERT_TRUE(r.has_value());
        EXPECT_LT(r->disk_margin, 2.0);
        EXPECT_TRUE(std::isfinite(r->disk_gain_margin_db));
    }
}

} // namespace
} // namespace pitchap
