// SPDX-License-Identifier: GPL-3.0-or-later
// One gear-ratio set for several regimes: its figures in the lanes against
// a tuning update of each regime on its own, the search's result against
// the closed-form designs it starts from, its determinism, its count of the
// sets flown within its budget, the report of a set that cannot meet the
// requirements, and the robustness counts.
#include "core/model/flight_regimes.h"
#include "core/model/pitch_simulation.h"
#include "core/model/step_metrics.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"
#include "core/tuning/tuning_update.h"
#include "core/uncertainty/coefficient_draws.h"
#include "designed_response.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pitchap {
namespace {

TEST(RegimeFigures, AgreeWithATuningUpdateOfEachRegime) {
    // GIVEN regime 3's design (it overshoots 11 % in regime 7), a set whose
    // loop is unstable in every regime, and tighter requirements
    TDesignRequirements tight;
    tight.overshoot_percent_max = 5.5;
    tight.delay_margin_s_min = 0.15;
    const TDesignRequirements r = RegimeRequirements(tight);
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
    for (const TGearRatios& ratios : {testing::DesignedRatios(3), TGearRatios{-3.0, 5.0, 0.5}}) {
        const auto figures = FlyInRegimes(ratios, all, r);
        ASSERT_EQ(figures.size(), all.size());
        for (std::size_t k = 0; k < all.size(); ++k) {
            SCOPED_TRACE("regime " + std::to_string(k) + ", mu " + std::to_string(ratios.mu));
            const TRegimeFigures& f = figures[k];
            EXPECT_EQ(f.regime, static_cast<int>(k));
            // WHEN the regime is tuned on its own with the same ratios
            TTuningRequest request;
            request.design = DesignWithHandSetRatios(TCoefficients::Of(FlightRegimes[k].C),
                                                     {ratios.mu, ratios.iv, ratios.nu});
            const TTuningUpdate u = UpdateTuning(request);
            // THEN every figure and verdict is the same
            ASSERT_EQ(f.error == TMathError::None, u.euler != nullptr);
            if (u.euler) {
                EXPECT_EQ(f.metrics.overshoot_percent, u.euler_metrics.overshoot_percent);
                EXPECT_EQ(f.metrics.settling_time_5_s, u.euler_metrics.settling_time_5_s);
                EXPECT_EQ(f.metrics.settling_time_2_s, u.euler_metrics.settling_time_2_s);
                EXPECT_EQ(f.peak_command, u.peak_command);
            }
            EXPECT_EQ(f.poles.stable, u.analysis.poles.stable);
            EXPECT_EQ(f.margins.phase_margin_deg, u.analysis.margins.phase_margin_deg);
            EXPECT_EQ(f.margins.delay_margin_s, u.analysis.margins.delay_margin_s);
            EXPECT_EQ(f.robustness.has_value(), u.robustness.has_value());
            if (f.robustness && u.robustness) {
                EXPECT_EQ(f.robustness->sensitivity_peak, u.robustness->sensitivity_peak);
            }
            const auto checks = CheckRequirements(u, r);
            bool meets = true;
            for (std::size_t q = 0; q < checks.size(); ++q) {
                EXPECT_EQ(f.checks[q].met, checks[q].met) << "requirement " << q;
                meets = meets && checks[q].met;
            }
            EXPECT_EQ(f.meets, meets);
            EXPECT_EQ(f.violation == 0.0, meets);
        }
    }
    // and the sets did fail in different ways
    const auto design3 = FlyInRegimes(testing::DesignedRatios(3), {7}, RegimeRequirements({}));
    EXPECT_FALSE(design3[0].checks[static_cast<std::size_t>(TRequirement::Overshoot)].met);
    EXPECT_FALSE(FlyInRegimes({-3.0, 5.0, 0.5}, {0}, r)[0].poles.stable);
}

// A cheap search: two regimes (in which the designs of regimes 2, 4 and 5
// meet every requirement), small budgets.
TRegimeTuningSettings CheapSettings() {
    TRegimeTuningSettings s;
    s.regimes = {3, 6};
    s.global_evaluations = 60;
    s.local_starts = 3;
    s.local_evaluations = 120;
    return s;
}

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

TEST(RegimeTuning, BeatsEveryClosedFormDesignThatMeetsWithTheSameBitsOnAnyThreadCount) {
    TRegimeTuningSettings s = CheapSettings();
    const auto one = TuneForRegimes(s);
    s.threads = 3;
    const auto three = TuneForRegimes(s);
    ASSERT_TRUE(one && three);
    EXPECT_EQ(Bits(one->ratios.mu), Bits(three->ratios.mu));
    EXPECT_EQ(Bits(one->ratios.iv), Bits(three->ratios.iv));
    EXPECT_EQ(Bits(one->ratios.nu), Bits(three->ratios.nu));
    EXPECT_EQ(one->evaluations, three->evaluations);

    ASSERT_TRUE(one->meets);
    ASSERT_TRUE(one->worst_settling_5_s);
    EXPECT_EQ(one->violation, 0.0);
    // The result's figures are those of its ratios, worked out afresh.
    const TRegimeTuning again = RegimeTuningOf(one->ratios, s.regimes, s.requirements);
    ASSERT_EQ(again.figures.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(one->figures[k].regime, s.regimes[k]);
        EXPECT_EQ(one->figures[k].metrics.settling_time_5_s,
                  again.figures[k].metrics.settling_time_5_s);
    }
    EXPECT_EQ(again.worst_settling_5_s, one->worst_settling_5_s);
    int designs_that_meet = 0;
    for (int regime = 0; regime < 8; ++regime) {
        const TRegimeTuning design =
            RegimeTuningOf(testing::DesignedRatios(regime), s.regimes, s.requirements);
        if (!design.meets)
            continue;
        ++designs_that_meet;
        EXPECT_LT(*one->worst_settling_5_s, *design.worst_settling_5_s) << "design " << regime;
    }
    EXPECT_GT(designs_that_meet, 0);
}

TEST(RegimeTuning, WhenNothingMeetsGivesTheLeastViolationAndWhatFails) {
    // A peak command below iv's share at the start leaves too little gain
    // to settle without overshoot.
    TRegimeTuningSettings s = CheapSettings();
    s.regimes = {0, 7};
    s.requirements.peak_command_max = 0.3;
    const auto t = TuneForRegimes(s);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->meets);
    EXPECT_GT(t->violation, 0.0);
    for (const TRegimeFigures& f : t->figures) {
        EXPECT_FALSE(f.meets);
        EXPECT_FALSE(f.checks[static_cast<std::size_t>(TRequirement::PeakCommand)].met);
        EXPECT_GT(f.violation, 0.0);
    }
    // No closed-form design, where the search starts, misses by less.
    for (int regime = 0; regime < 8; ++regime)
        EXPECT_LE(
            t->violation,
            RegimeTuningOf(testing::DesignedRatios(regime), s.regimes, s.requirements).violation);
}

TEST(RegimeTuning, LimitsAtOrNearZeroFindNoWorseThanZeroOrTheClosedFormDesigns) {
    // GIVEN regimes 0, 3 and 7, and an overshoot limit of 0 (every regime
    // overshoots a little) or near it, where the search once gave up at a
    // corner of its box (regime 3 overflowing, a peak command of 103.6) or
    // settled for 5 % of overshoot; and all seven limits at 1e-300
    TRegimeTuningSettings s;
    s.regimes = {0, 3, 7};
    s.threads = 2;
    const auto tuned = [&](const TDesignRequirements& r) {
        TRegimeTuningSettings with = s;
        with.requirements = r;
        const auto t = TuneForRegimes(with);
        EXPECT_TRUE(t);
        return t ? t->ratios : TGearRatios{};
    };
    TDesignRequirements zero_overshoot;
    zero_overshoot.overshoot_percent_max = 0.0;
    const TGearRatios at_zero = tuned(zero_overshoot);
    TDesignRequirements all_zero = zero_overshoot, all_tiny;
    all_zero.damping_ratio_min = all_zero.phase_margin_deg_min = all_zero.gain_margin_db_min = 0.0;
    all_zero.delay_margin_s_min = all_zero.sensitivity_peak_max = all_zero.peak_command_max = 0.0;
    all_tiny.overshoot_percent_max = all_tiny.damping_ratio_min = 1e-300;
    all_tiny.phase_margin_deg_min = all_tiny.gain_margin_db_min = 1e-300;
    all_tiny.delay_margin_s_min = all_tiny.sensitivity_peak_max = 1e-300;
    all_tiny.peak_command_max = 1e-300;
    const TGearRatios all_at_zero = tuned(all_zero);
    struct Case {
        const char* name;
        TDesignRequirements r;
        TGearRatios rounded_to_zero; // found with the limits at 0
    };
    std::vector<Case> cases;
    for (const double limit : {0.001, -0.001, 1e-10}) {
        TDesignRequirements r;
        r.overshoot_percent_max = limit;
        cases.push_back({"overshoot near 0", r, at_zero});
    }
    cases.push_back({"all seven at 1e-300", all_tiny, all_at_zero});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.r.overshoot_percent_max));
        // WHEN the search runs with those limits
        const TGearRatios found = tuned(c.r);
        // THEN by the same measure it misses by no more than the set found
        // for the limits rounded to 0, or any closed-form design
        const TRegimeTuning t = RegimeTuningOf(found, s.regimes, c.r);
        EXPECT_LE(t.violation, RegimeTuningOf(c.rounded_to_zero, s.regimes, c.r).violation);
        for (int regime = 0; regime < 8; ++regime)
            EXPECT_LE(t.violation,
                      RegimeTuningOf(testing::DesignedRatios(regime), s.regimes, c.r).violation)
                << "design " << regime;
        // and every regime's run completes and settles
        EXPECT_TRUE(t.worst_settling_5_s);
    }
}

TEST(RegimeTuning, CountsTheSetsItFliesWithinItsBudgetAndTheSameResult) {
    const TRegimeTuningSettings cheap = CheapSettings();
    const auto plain = TuneForRegimes(cheap);
    ASSERT_TRUE(plain);
    struct Case {
        const char* name;
        int global_evaluations, local_starts, local_evaluations, threads;
        bool same_as_plain;
    };
    const Case cases[] = {
        {"cheap", cheap.global_evaluations, cheap.local_starts, cheap.local_evaluations, 1, true},
        {"cheap on 3 threads", cheap.global_evaluations, cheap.local_starts,
         cheap.local_evaluations, 3, true},
        // More starts than there are points to start from.
        {"40 starts", 20, 40, 30, 2, false},
        {"no global stage", 0, 1, 50, 1, false},
        // NLopt would take no limit at all for a budget of 0.
        {"no local searches", 30, 3, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRegimeTuningSettings s = cheap;
        s.global_evaluations = c.global_evaluations;
        s.local_starts = c.local_starts;
        s.local_evaluations = c.local_evaluations;
        s.threads = c.threads;
        std::atomic<std::uint64_t> flown{0};
        const auto t = TuneForRegimes(s, nullptr, &flown);
        ASSERT_TRUE(t);
        EXPECT_EQ(flown.load(), static_cast<std::uint64_t>(t->evaluations));
        EXPECT_LE(flown.load(), RegimeTuningBudget(s));
        EXPECT_GT(t->evaluations, 8);
        if (c.same_as_plain) {
            EXPECT_EQ(Bits(t->ratios.mu), Bits(plain->ratios.mu));
            EXPECT_EQ(Bits(t->ratios.iv), Bits(plain->ratios.iv));
            EXPECT_EQ(Bits(t->ratios.nu), Bits(plain->ratios.nu));
            EXPECT_EQ(t->evaluations, plain->evaluations);
        }
    }
    // The budget: the designs, the global stage, ten local searches at most
    // and two restarts.
    TRegimeTuningSettings s = cheap;
    EXPECT_EQ(RegimeTuningBudget(s), 8u + 60u + (3u + 2u) * 120u);
    s.local_starts = 40;
    EXPECT_EQ(RegimeTuningBudget(s), 8u + 60u + (10u + 2u) * 120u);
    s.global_evaluations = -5;
    s.local_evaluations = 0;
    EXPECT_EQ(RegimeTuningBudget(s), 8u);
}

TEST(RegimeTuning, RefusesNoRegimeOrAnUnknownOne) {
    TRegimeTuningSettings s = CheapSettings();
    for (const std::vector<int>& regimes : {std::vector<int>{}, {3, 8}, {-1}}) {
        s.regimes = regimes;
        EXPECT_THROW(TuneForRegimes(s), std::invalid_argument);
    }
}

TEST(RegimeTuning, AStopBeforeTheStartEndsWithoutAResult) {
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(TuneForRegimes(CheapSettings(), &cancel));
}

TEST(RegimeTuning, DefaultsMeetEveryRequirementInAllRegimesWithin5_1Seconds) {
    TRegimeTuningSettings s;
    s.threads = 2;
    const auto t = TuneForRegimes(s);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->meets);
    ASSERT_EQ(t->figures.size(), 8u);
    ASSERT_TRUE(t->worst_settling_5_s);
    EXPECT_LE(*t->worst_settling_5_s, 5.1);
}

TEST(RegimeRobustness, CountsTheDrawnSamplesThatMeetTheSameOnAnyThreadCount) {
    const TGearRatios ratios = testing::DesignedRatios(0);
    const std::vector<int> regimes = {0, 7};
    TRegimeRobustnessSettings s;
    s.samples_per_regime = 80; // more than one chunk, the last one short
    s.seed = 5;
    s.threads = 1;
    const auto one = RegimeRobustness(ratios, regimes, {}, s);
    s.threads = 3;
    const auto three = RegimeRobustness(ratios, regimes, {}, s);
    ASSERT_TRUE(one && three);
    ASSERT_EQ(one->size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("regime " + std::to_string(regimes[k]));
        const TRegimeRobustness& r = (*one)[k];
        EXPECT_EQ(r.regime, regimes[k]);
        EXPECT_EQ(r.meeting, (*three)[k].meeting);
        EXPECT_EQ(r.worst_overshoot_percent, (*three)[k].worst_overshoot_percent);
        // The same samples flown one by one on the scalar path.
        std::uint64_t meeting = 0;
        std::array<std::uint64_t, RequirementCount> missed{};
        std::optional<double> worst_overshoot;
        const double* nominal = FlightRegimes[static_cast<std::size_t>(regimes[k])].C;
        for (std::uint64_t i = 0; i < s.samples_per_regime; ++i) {
            std::array<double, 5> C{};
            DrawCoefficients(nominal, s.spread_percent, s.seed, i, C.data());
            const TRegimeFigures f = FlyWithCoefficients(ratios, {C}, RegimeRequirements({}))[0];
            meeting += f.meets;
            for (std::size_t q = 0; q < missed.size(); ++q)
                missed[q] += !f.checks[q].met;
            TSampleArray Teta;
            SimulateStepResponse({C[0], C[1], C[2], C[3], C[4], ratios.mu, ratios.iv, ratios.nu},
                                 Teta);
            const auto overshoot = ComputeStepMetrics(Teta).overshoot_percent;
            if (overshoot && (!worst_overshoot || *overshoot > *worst_overshoot))
                worst_overshoot = overshoot;
        }
        EXPECT_EQ(r.meeting, meeting);
        EXPECT_EQ(r.missed, missed);
        EXPECT_EQ(r.missed, (*three)[k].missed);
        EXPECT_EQ(r.share_percent, static_cast<double>(meeting) * 100.0 / 80.0);
        EXPECT_EQ(r.worst_overshoot_percent, worst_overshoot);
        EXPECT_GT(r.meeting, 0u);
    }
    // Regime 0's own design meets in every sample around its regime, not
    // around regime 7.
    EXPECT_EQ((*one)[0].meeting, 80u);
    EXPECT_LT((*one)[1].meeting, 80u);
}

TEST(RegimeRobustness, WithoutSpreadEverySampleIsTheNominalRegime) {
    TRegimeRobustnessSettings s;
    s.spread_percent = 0;
    s.samples_per_regime = 9;
    const auto r = RegimeRobustness(testing::DesignedRatios(3), {3, 7}, {}, s);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[0].share_percent, 100.0); // regime 3's design at home
    EXPECT_EQ((*r)[1].share_percent, 0.0);   // overshoots 11 % in regime 7
}

TEST(RegimeRobustness, NamesTheRequirementMostSamplesMiss) {
    // The nominal tuning's set sits on the delay margin's limit in regime 3
    // and on the damping's in regime 7: about half the aircraft miss there.
    TRegimeRobustnessSettings s;
    s.samples_per_regime = 200;
    const auto r = RegimeRobustness({2.09563, 4.97293, 0.216807}, {3, 7, 1}, {}, s);
    ASSERT_TRUE(r);
    EXPECT_EQ(MostMissed((*r)[0]), TRequirement::DelayMargin);
    EXPECT_EQ(MostMissed((*r)[1]), TRequirement::Damping);
    EXPECT_EQ((*r)[2].meeting, 200u);
    EXPECT_EQ(MostMissed((*r)[2]), std::nullopt);
}

} // namespace
} // namespace pitchap
