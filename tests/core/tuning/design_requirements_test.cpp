// SPDX-License-Identifier: GPL-3.0-or-later
// Tuning updates checked against the requirements: the defaults, designs
// that fail them for different reasons, and figures that do not exist.
#include "core/model/flight_regimes.h"
#include "core/tuning/design_requirements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace pitchap {
namespace {

TTuningUpdate Update(const TCoefficients& C, const THandSetRatios& set = {}) {
    TTuningRequest request;
    request.design = DesignWithHandSetRatios(C, set);
    return UpdateTuning(request);
}

// The requirements met, as a string of '1' and '0' in the order of TRequirement.
std::string Met(const std::array<TRequirementCheck, RequirementCount>& checks) {
    std::string met;
    for (const TRequirementCheck& c : checks)
        met += c.met ? '1' : '0';
    return met;
}

TEST(DesignRequirements, Defaults) {
    const TDesignRequirements r;
    EXPECT_EQ(r.overshoot_percent_max, 10.0);
    EXPECT_EQ(r.settling_time_5_s_max, 15.0);
    EXPECT_EQ(r.damping_ratio_min, 0.5);
    EXPECT_EQ(r.phase_margin_deg_min, 45.0);
    EXPECT_EQ(r.gain_margin_db_min, 6.0);
    EXPECT_EQ(r.delay_margin_s_min, 0.1);
    EXPECT_EQ(r.sensitivity_peak_max, 2.0);
    EXPECT_EQ(r.peak_command_max, 10.4);
}

TEST(DesignRequirements, ChecksEachFigureAgainstItsLimit) {
    const TCoefficients C0 = TCoefficients::Of(FlightRegimes[0].C);
    const double iv = DesignWithHandSetRatios(C0, {}).loop.iv;
    struct Case {
        const char* what;
        TTuningUpdate update;
        const char* met; // Overshoot, SettlingTime, Damping, PhaseMargin, GainMargin,
                         // DelayMargin, SensitivityPeak, PeakCommand
    };
    const Case cases[] = {
        {"regime 0's own design meets all", Update(C0), "11111111"},
        // zeta 0.48 of the fast pair, delay margin 0.092 s, the command
        // peaks at 3 iv.
        {"iv tripled", Update(C0, {{}, 3.0 * iv, {}}), "11011010"},
        {"unstable: nu x300", Update(C0, {{}, {}, 180.155}), "00000000"},
        // A loop too fast for the Euler step: no response, a delay margin of 5 ms.
        {"Euler run fails", Update({0.879, 12620, 2504, 1.41, 0.356}), "00111010"},
    };
    for (const Case& c : cases) {
        const auto checks = CheckRequirements(c.update, TDesignRequirements{});
        EXPECT_EQ(Met(checks), c.met) << c.what;
        for (int i = 0; i < RequirementCount; ++i)
            EXPECT_EQ(checks[static_cast<std::size_t>(i)].requirement,
                      static_cast<TRequirement>(i));
    }
}

TEST(DesignRequirements, EveryRegimesOwnDesignMeetsTheDefaults) {
    for (const TFlightRegime& regime : FlightRegimes)
        EXPECT_EQ(
            Met(CheckRequirements(Update(TCoefficients::Of(regime.C)), TDesignRequirements{})),
            "11111111")
            << regime.name;
}

TEST(DesignRequirements, ValuesLimitsAndLoosenedLimits) {
    const TTuningUpdate u = Update(TCoefficients::Of(FlightRegimes[0].C));
    TDesignRequirements r;
    auto checks = CheckRequirements(u, r);
    const TRequirementCheck& overshoot = checks[0];
    EXPECT_EQ(overshoot.value, u.euler_metrics.overshoot_percent);
    EXPECT_EQ(overshoot.limit, 10.0);
    EXPECT_TRUE(overshoot.at_most);
    EXPECT_FALSE(checks[3].at_most); // phase margin: at least
    EXPECT_EQ(checks[7].value, u.peak_command);
    // Tightened just below the design's own figure, the requirement fails.
    r.overshoot_percent_max = *u.euler_metrics.overshoot_percent * 0.999;
    r.phase_margin_deg_min = *u.analysis.margins.phase_margin_deg * 1.001;
    checks = CheckRequirements(u, r);
    EXPECT_FALSE(checks[0].met);
    EXPECT_FALSE(checks[3].met);
    EXPECT_TRUE(checks[1].met);
}

TEST(DesignRequirements, FiguresThatCouldNotBeComputedMeetNothing) {
    // GIVEN limits every computed figure meets, and designs whose figures
    // cannot be computed: regime 0 at mu = 1e308 (the Euler run overflows,
    // the exact response and L(jw) are NaN) and a design that is NaN
    // throughout (its Euler run ends with NaN samples and no error)
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    TDesignRequirements anything;
    anything.overshoot_percent_max = anything.settling_time_5_s_max = inf;
    anything.sensitivity_peak_max = anything.peak_command_max = inf;
    anything.damping_ratio_min = anything.phase_margin_deg_min = -inf;
    anything.gain_margin_db_min = anything.delay_margin_s_min = -inf;
    TTunedDesign huge_mu = DesignWithHandSetRatios(TCoefficients::Of(FlightRegimes[0].C), {});
    huge_mu.loop.mu = 1e308;
    TTunedDesign all_nan;
    all_nan.loop = {nan, nan, nan, nan, nan, nan, nan, nan};
    for (const TTunedDesign& design : {huge_mu, all_nan}) {
        SCOPED_TRACE(std::isnan(design.loop.C1) ? "all NaN" : "mu 1e308");
        // WHEN they are flown and checked
        const TTuningUpdate u = FlyDesign(design);
        // THEN no figure is made of what failed, and no requirement is met
        EXPECT_FALSE(u.euler);
        EXPECT_FALSE(u.analysis.exact_finite);
        EXPECT_FALSE(u.analysis.exact_metrics.overshoot_percent);
        EXPECT_FALSE(u.analysis.exact_metrics.peak_time_s);
        EXPECT_FALSE(u.analysis.margins.phase_margin_deg);
        // (mu = 1e308 is stable by the Hurwitz test, as its stability range
        // says; stable or not, its figures meet nothing)
        EXPECT_EQ(u.analysis.poles.stable, !std::isnan(design.loop.C1));
        EXPECT_EQ(Met(CheckRequirements(u, anything)), "00000000");
    }
}

} // namespace
} // namespace pitchap
