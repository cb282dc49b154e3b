// SPDX-License-Identifier: GPL-3.0-or-later
// The robustness check's screen of a loop against the verdict of its exact
// figures (poles, margins, Ms), over thousands of drawn aircraft around
// every regime, for sets that mostly meet and mostly fail and for several
// requirement sets.
#include "core/analysis/closed_loop_poles.h"
#include "core/analysis/loop_margins.h"
#include "core/model/flight_regimes.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/regime_figures.h"
#include "core/tuning/requirement_screen.h"
#include "core/tuning/robustness_peaks.h"
#include "core/uncertainty/coefficient_draws.h"
#include "designed_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace pitchap {
namespace {

struct TExact {
    bool meets = false;
    // Some figure lies within a relative 1e-9 of its limit: either verdict
    // is right up to rounding.
    bool borderline = false;
};

TExact ExactVerdict(const TDesign& d, const TDesignRequirements& r) {
    const TClosedLoopPoles poles = ClosedLoopPoles(d);
    const auto checks = CheckRequirements(
        TStepMetrics{}, 0.0, poles, ComputeLoopMargins(d, poles.stable), RobustnessPeaks(d), r);
    TExact e;
    e.meets = poles.stable;
    for (auto q : {TRequirement::Damping, TRequirement::PhaseMargin, TRequirement::GainMargin,
                   TRequirement::DelayMargin, TRequirement::SensitivityPeak}) {
        const TRequirementCheck& c = checks[static_cast<std::size_t>(q)];
        e.meets = e.meets && c.met;
        if (c.value && std::isfinite(c.limit) &&
            std::fabs(*c.value - c.limit) <= 1e-9 * std::max(1.0, std::fabs(c.limit)))
            e.borderline = true;
    }
    return e;
}

TEST(RequirementScreen, GivesTheVerdictOfTheExactFiguresForDrawnAircraft) {
    TDesignRequirements strict;
    strict.damping_ratio_min = 0.7;
    strict.sensitivity_peak_max = 1.5;
    TDesignRequirements loose;
    loose.damping_ratio_min = 0;
    loose.sensitivity_peak_max = std::numeric_limits<double>::infinity();
    loose.gain_margin_db_min = -std::numeric_limits<double>::infinity();
    loose.phase_margin_deg_min = -std::numeric_limits<double>::infinity();
    loose.delay_margin_s_min = -std::numeric_limits<double>::infinity();
    TDesignRequirements sensitivity_only = loose;
    sensitivity_only.sensitivity_peak_max = 1.2;
    TDesignRequirements beyond_the_screen; // handed to the exact figures
    beyond_the_screen.damping_ratio_min = 1.0;
    const struct {
        std::string name;
        TDesignRequirements r;
        int least; // of either verdict
    } requirement_sets[] = {{"defaults", {}, 100},
                            {"strict damping and Ms", strict, 100},
                            {"stable with a positive phase margin", loose, 20},
                            {"Ms alone", sensitivity_only, 100},
                            {"damping 1 (real poles only)", beyond_the_screen, 5}};
    const TGearRatios design0 = testing::DesignedRatios(0), design5 = testing::DesignedRatios(5);
    const TGearRatios sets[] = {{2.09563045918173, 4.97292638677723, 0.216807273727505},
                                testing::DesignedRatios(3),
                                {2 * design5.mu, 3 * design5.iv, design5.nu},
                                // Near the stability boundary in nu.
                                {design0.mu, design0.iv, 120}};
    for (const auto& [name, r, least] : requirement_sets) {
        int meets = 0, fails = 0, borderline = 0;
        for (const TGearRatios& g : sets)
            for (std::size_t regime = 0; regime < FlightRegimes.size(); ++regime)
                for (double spread : {20.0, 60.0})
                    for (std::uint64_t i = 0; i < 60; ++i) {
                        double C[5];
                        DrawCoefficients(FlightRegimes[regime].C, spread, 11, i, C);
                        const TDesign d{C[0], C[1], C[2], C[3], C[4], g.mu, g.iv, g.nu};
                        const TExact exact = ExactVerdict(d, r);
                        const bool screened = MeetsLoopRequirements(d, r);
                        (exact.meets ? meets : fails) += 1;
                        if (exact.borderline) {
                            ++borderline;
                            continue;
                        }
                        char where[160];
                        std::snprintf(where, sizeof where,
                                      "%s: C %a %a %a %a %a, mu %a iv %a nu %a", name.c_str(), C[0],
                                      C[1], C[2], C[3], C[4], g.mu, g.iv, g.nu);
                        ASSERT_EQ(screened, exact.meets) << where;
                    }
        SCOPED_TRACE(name);
        // Both verdicts well represented, next to no borderline cases.
        EXPECT_GT(meets, least);
        EXPECT_GT(fails, least);
        EXPECT_LT(borderline, 3);
    }
}

TEST(RequirementScreen, TakesTheDelayMarginOfTheCrossoverThatLosesStabilityFirst) {
    // GIVEN a loop that crosses 0 dB at 0.42, 0.86 and 9.76 rad/s: the first
    // crossover would allow 3.82 s of delay, the last only 0.167 s
    // (LoopMargins.DelayMarginIsTheLeastOverEveryGainCrossover)
    const TDesign d{0.412089, 11.0267, 3.59755, 1.1626, 0.360347, 2.43195, 1.04798, 0.538995};
    const TClosedLoopPoles poles = ClosedLoopPoles(d);
    TDesignRequirements r;
    r.damping_ratio_min = 0;
    r.phase_margin_deg_min = r.gain_margin_db_min = -std::numeric_limits<double>::infinity();
    r.sensitivity_peak_max = std::numeric_limits<double>::infinity();
    for (const double limit : {0.16, 0.17, 3.0}) {
        SCOPED_TRACE(limit);
        r.delay_margin_s_min = limit;
        // WHEN the requirements are checked, from the figures and by the screen
        const auto checks = CheckRequirements(
            TStepMetrics{}, 0.0, poles, ComputeLoopMargins(d, poles.stable), RobustnessPeaks(d), r);
        // THEN both meet only a limit below 0.167 s
        const bool met = limit < 0.167;
        EXPECT_EQ(checks[static_cast<std::size_t>(TRequirement::DelayMargin)].met, met);
        EXPECT_EQ(MeetsLoopRequirements(d, r), met);
    }
}

} // namespace
} // namespace pitchap
