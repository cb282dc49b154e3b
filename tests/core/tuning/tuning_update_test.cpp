// SPDX-License-Identifier: GPL-3.0-or-later
// One tuning update holds what each computation gives on its own, for the
// ratios used; a failed Euler run leaves the rest of the update in place.
#include "core/analysis/closed_loop_analysis.h"
#include "core/model/flight_regimes.h"
#include "core/model/pitch_simulation.h"
#include "core/tuning/tuning_update.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pitchap {
namespace {

TEST(TuningUpdate, HoldsEveryComputationForTheRatiosUsed) {
    TTuningRequest request;
    // With no ratio set by hand, designed.designed holds the designed mu, iv and nu of regime 0's
    // coefficients.
    const TTunedDesign designed =
        DesignWithHandSetRatios(TCoefficients::Of(FlightRegimes[0].C), {});
    // The three entries stand for mu, iv and nu; only iv is given, at three times its designed
    // value, so mu and nu stay as designed.
    request.design = WithHandSetRatios(TCoefficients::Of(FlightRegimes[0].C), designed.designed,
                                       {{}, 3.0 * designed.designed.iv, {}});
    request.locus_ratio = TGearRatio::Iv;
    const TTuningUpdate u = UpdateTuning(request);
    const TDesign& d = u.design.loop;
    EXPECT_EQ(d.iv, 3.0 * designed.designed.iv);

    ASSERT_TRUE(u.euler);
    EXPECT_FALSE(u.euler_error);
    TSampleArray plain;
    double peak = 0;
    SimulateStepResponse(d, plain, peak);
    // The update's Euler run must match a plain run of the same loop bit for bit over its first
    // 10000 samples, not merely within a tolerance.
    EXPECT_EQ(std::memcmp(plain.begin(), u.euler->begin(), sizeof(double) * 10000), 0);
    EXPECT_EQ(u.peak_command, peak);
    EXPECT_EQ(u.euler_metrics.overshoot_percent, ComputeStepMetrics(plain).overshoot_percent);

    // Given the plain run, the analysis also computes euler_max_error, which the update's own
    // analysis must hold as well.
    const TClosedLoopAnalysis a = AnalyseDesign(d, &plain);
    EXPECT_EQ(u.analysis.poles.poles[0].re, a.poles.poles[0].re);
    EXPECT_EQ(u.analysis.margins.phase_margin_deg, a.margins.phase_margin_deg);
    EXPECT_EQ(u.analysis.euler_max_error, a.euler_max_error);
    ASSERT_TRUE(u.robustness);
    EXPECT_EQ(u.robustness->sensitivity_peak, RobustnessPeaks(d)->sensitivity_peak);
    // Only the number of ranges of each ratio is compared here.
    for (TGearRatio g : AllGearRatios)
        EXPECT_EQ(u.RangesOf(g).size(), StabilityRanges(d, g).size());

    EXPECT_EQ(u.root_locus.ratio, TGearRatio::Iv);
    // The locus runs to ten times the ratio's value in the loop, here 10 × 3 × the designed iv.
    EXPECT_EQ(u.root_locus.end, 10.0 * d.iv);
    EXPECT_GE(u.root_locus.points.size(), 200u);
    ASSERT_EQ(u.frequency_response.size(), 400u);
    EXPECT_EQ(u.frequency_response.front().omega_rad_s, 1e-3);
    EXPECT_EQ(u.frequency_response.back().omega_rad_s, 1e3);
}

TEST(TuningUpdate, AFailedEulerRunLeavesTheAnalysis) {
    TTuningRequest request;
    // These coefficients make the Euler run overflow while the closed loop stays stable, so every
    // other part of the update must still be filled in.
    request.design = DesignWithHandSetRatios({0.879, 12620, 2504, 1.41, 0.356}, {});
    const TTuningUpdate u = UpdateTuning(request);
    EXPECT_FALSE(u.euler);
    EXPECT_EQ(u.euler_error, "Floating point overflow");
    EXPECT_FALSE(u.peak_command);
    EXPECT_FALSE(u.analysis.euler_max_error);
    EXPECT_TRUE(u.analysis.poles.stable);
    EXPECT_TRUE(u.robustness);
    EXPECT_GE(u.root_locus.points.size(), 200u);
}

TEST(TuningUpdate, LocusOfARatioSetToZeroSpansTenTimesTheDesignedValue) {
    TTuningRequest request;
    request.design = DesignWithHandSetRatios(TCoefficients::Of(FlightRegimes[2].C), {{}, {}, 0.0});
    request.locus_ratio = TGearRatio::Nu;
    const TTuningUpdate u = UpdateTuning(request);
    // A ratio of zero gives no span to scale, so the locus end falls back to ten times the
    // designed nu rather than 10 × 0.
    EXPECT_EQ(u.root_locus.end, 10.0 * u.design.designed.nu);
    EXPECT_FALSE(u.robustness); // nu = 0: a pole at 0
}

} // namespace
} // namespace pitchap
