// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of merit of a step response: synthetic responses with known
// answers, responses that never reach or never settle, and the presets.
#include "core/model/flight_regimes.h"
#include "core/model/step_metrics.h"
#include "designed_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace pitchap {
namespace {

// Builds a store from h at each index 1 to Count; the expected times below fit sample k at t = (k
// - 1) · 0.01 s.
TSampleArray Response(const std::function<double(int k)>& h) {
    TSampleArray Teta;
    for (int k = 1; k <= TSampleArray::Count; ++k)
        Teta[k] = h(k);
    return Teta;
}

TEST(StepMetrics, StaircaseWithKnownAnswers) {
    // 0 until 1 s, 0.5 until 2 s, 0.95 until 3 s, 1.1 until 4 s, 1.03 until 6 s, then 1.
    const auto Teta = Response([](int k) {
        return k <= 100   ? 0.0
               : k <= 200 ? 0.5
               : k <= 300 ? 0.95
               : k <= 400 ? 1.1
               : k <= 600 ? 1.03
                          : 1.0;
    });
    // Traced: the first sample >= 0.1 is k = 101 (1 s) and the first >= 0.9 is k = 201 (2 s). The
    // peak 1.1 first appears at k = 301 (3 s), where 1 is also first reached. The last sample
    // outside 5 % of 1 is 1.1 at k = 400, giving 4 s, and the last outside 2 % is 1.03 at k = 600,
    // giving 6 s.
    const TStepMetrics m = ComputeStepMetrics(Teta);
    EXPECT_EQ(m.final_value, 1.0);
    EXPECT_EQ(m.peak_value, 1.1);
    EXPECT_EQ(m.peak_time_s, 3.0);
    // (1.1 - 1) / 1 · 100 can differ from 10 in its last bits in doubles, hence the tolerance.
    EXPECT_NEAR(m.overshoot_percent.value(), 10.0, 1e-9);
    EXPECT_EQ(m.rise_time_s, 1.0); // 1 s (first >= 0.1) to 2 s (first >= 0.9)
    EXPECT_EQ(m.rise_start_s, 1.0);
    EXPECT_EQ(m.rise_end_s, 2.0);
    EXPECT_EQ(m.reach_time_s, 3.0);
    EXPECT_EQ(m.settling_time_5_s, 4.0);
    EXPECT_EQ(m.settling_time_2_s, 6.0);
}

TEST(StepMetrics, ResponseAlreadyAtTheTargetSettlesAtOnce) {
    // A constant 1 already meets every level at t = 0, so every time is 0 and nothing overshoots.
    const TStepMetrics m = ComputeStepMetrics(Response([](int) { return 1.0; }));
    EXPECT_EQ(m.rise_time_s, 0.0);
    EXPECT_EQ(m.reach_time_s, 0.0);
    EXPECT_EQ(m.overshoot_percent, 0.0);
    EXPECT_EQ(m.settling_time_2_s, 0.0);
}

TEST(StepMetrics, LevelsNeverReachedAreAbsent) {
    // An undershooting response that creeps towards 0.8.
    const TStepMetrics under =
        ComputeStepMetrics(Response([](int k) { return 0.8 * (1 - std::exp(-0.01 * k)); }));
    // The curve tops out just below 0.8 at k = 10000, so 0.9 and 1 are never reached, and the test
    // expects no part of the rise either.
    EXPECT_FALSE(under.reach_time_s);
    EXPECT_FALSE(under.rise_time_s);
    EXPECT_FALSE(under.rise_start_s);
    EXPECT_FALSE(under.rise_end_s);
    EXPECT_FALSE(under.settling_time_5_s);
    EXPECT_EQ(under.overshoot_percent, 0.0);
    EXPECT_LE(under.peak_value.value(), 0.8);

    // A diverging response passes every level but never settles.
    const TStepMetrics diverging =
        ComputeStepMetrics(Response([](int k) { return std::exp(0.01 * k) - 1; }));
    // e^(0.01k) - 1 passes 1 near k = 70 and keeps growing, so the peak is the last sample.
    EXPECT_TRUE(diverging.reach_time_s);
    EXPECT_FALSE(diverging.settling_time_5_s);
    EXPECT_FALSE(diverging.settling_time_2_s);
    EXPECT_EQ(diverging.peak_time_s, SampleTime(10000));
}

TEST(StepMetrics, NaNSamplesReachNothingAndNeverSettle) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TStepMetrics some =
        ComputeStepMetrics(Response([&](int k) { return k <= 2 ? 0.0 : nan; }));
    // Only samples 1 and 2 are numbers. The NaNs are skipped for the peak, which is therefore 0,
    // but they make the final value NaN.
    EXPECT_TRUE(std::isnan(some.final_value));
    EXPECT_EQ(some.peak_value, 0.0);
    EXPECT_FALSE(some.reach_time_s);
    EXPECT_FALSE(some.settling_time_5_s);

    const TStepMetrics all = ComputeStepMetrics(Response([&](int) { return nan; }));
    EXPECT_FALSE(all.peak_value);
    EXPECT_FALSE(all.overshoot_percent);
}

TEST(StepMetrics, PresetsOvershootByFiveToSixPercent) {
    for (std::size_t i = 0; i < FlightRegimes.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "preset " << i);
        const auto response = testing::DesignAndSimulate(FlightRegimes[i].C);
        const TSampleArray& Teta = *response.Teta;
        const TStepMetrics m = ComputeStepMetrics(Teta);
        // 5.1 % to 5.6 % to one decimal place.
        EXPECT_GE(m.overshoot_percent.value(), 5.05);
        EXPECT_LT(m.overshoot_percent.value(), 5.65);
        EXPECT_TRUE(m.settling_time_2_s);
        if (i == 0) {
            EXPECT_NEAR(m.reach_time_s.value(), 4.57, 0.005);
            EXPECT_NEAR(m.peak_time_s.value(), 9.35, 0.005);
            EXPECT_NEAR(m.peak_value.value(), 1.05, 0.005);
        }
    }
}

} // namespace
} // namespace pitchap
