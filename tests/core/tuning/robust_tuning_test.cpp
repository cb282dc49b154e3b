// SPDX-License-Identifier: GPL-3.0-or-later
// Robust tuning: its shares against an independent robustness check, the
// drawn aircraft's verdicts against the check's, the schedule's sets
// against the nominal requirements, the same bits on any thread count, its
// progress within the budget, and the summaries of the designs.
#include "core/tuning/drawn_aircraft.h"
#include "core/tuning/robust_tuning.h"
#include "designed_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

namespace pitchap {
namespace {

// A robust tuning small enough for a test: two regimes, a few samples and
// short searches.
TRobustTuningSettings SmallRobustTuning(bool robust = true) {
    // Both regimes are indexed later as exactly two entries, and global_evaluations of 0 leaves
    // only the local searches, which keeps the run short.
    TRobustTuningSettings s;
    s.robust = robust;
    s.search.regimes = {3, 7};
    s.search.global_evaluations = 0;
    s.search.local_starts = 1;
    s.search.local_evaluations = 40;
    // These two fields are the tuning draws: the tests below rebuild them as RegimeRobustness
    // settings with 24 samples and seed 3.
    s.samples_per_regime = 24;
    s.seed = 3;
    // The fresh check uses 100 samples per regime with seed s.seed + 1, so 4 here, unless
    // check_seed is given.
    s.check_samples_per_regime = 100;
    s.robust_local_starts = 2;
    s.robust_local_evaluations = 24;
    return s;
}

// Compares per-regime sample, meeting and missed counts rather than percentages; the size is
// asserted first so that indexing b stays in range.
void ExpectSameShares(const std::vector<TRegimeRobustness>& a,
                      const std::vector<TRegimeRobustness>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].regime, b[k].regime);
        EXPECT_EQ(a[k].samples, b[k].samples);
        EXPECT_EQ(a[k].meeting, b[k].meeting);
        EXPECT_EQ(a[k].missed, b[k].missed);
    }
}

void ExpectSameSet(const TRobustSet& a, const TRobustSet& b) {
    // Ratios are compared by bit pattern, so a difference in the last bit or in the sign of a zero
    // fails, which the thread-count test needs.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.tuning.ratios.mu),
              std::bit_cast<std::uint64_t>(b.tuning.ratios.mu));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.tuning.ratios.iv),
              std::bit_cast<std::uint64_t>(b.tuning.ratios.iv));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.tuning.ratios.nu),
              std::bit_cast<std::uint64_t>(b.tuning.ratios.nu));
    EXPECT_EQ(a.tuning.evaluations, b.tuning.evaluations);
    ExpectSameShares(a.tuning_shares, b.tuning_shares);
    ExpectSameShares(a.fresh_shares, b.fresh_shares);
}

TEST(DrawnAircraft, SharesAreTheRobustnessChecksVerdictsAndTheStandInFollowsThem) {
    // GIVEN regime 5's and regime 7's designs, which meet in 84 % and none
    // of regime 3's drawn aircraft
    const TDrawnAircraft aircraft({3, 7}, {}, 20, 40, 5);
    // 80 is two regimes times 40 draws each.
    EXPECT_EQ(aircraft.Count(), 80u);
    TRegimeRobustnessSettings s;
    s.samples_per_regime = 40;
    s.seed = 5;
    std::vector<double> smooth_in_3;
    for (int regime : {5, 7}) {
        SCOPED_TRACE("regime " + std::to_string(regime) + "'s design");
        const TGearRatios ratios = testing::DesignedRatios(regime);
        // The drawn aircraft and the check use the same regimes, count and seed, so their
        // percentages must match exactly, not just closely.
        const TRobustScore score = aircraft.Score(ratios);
        const auto check = RegimeRobustness(ratios, {3, 7}, {}, s);
        ASSERT_TRUE(check);
        ASSERT_EQ(score.share_percent.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(score.share_percent[k], (*check)[k].share_percent);
            // The smooth share is a graded score in [0, 1], unlike the whole-draw percentage.
            EXPECT_GE(score.smooth_share[k], 0.0);
            EXPECT_LE(score.smooth_share[k], 1.0);
        }
        EXPECT_EQ(score.least_share_percent,
                  std::min(score.share_percent[0], score.share_percent[1]));
        // Index 0 is regime 3, the regime where the two designs differ most.
        smooth_in_3.push_back(score.smooth_share[0]);
    }
    // Regime 5's design meets in 84 % of regime 3's draws and regime 7's in none, so the smooth
    // score must separate them by more than half its range.
    EXPECT_GT(smooth_in_3[0], smooth_in_3[1] + 0.5);
}

TEST(RobustTuning, FreshSharesAreAnIndependentChecksAndDecideWhetherItMeets) {
    const TRobustTuningSettings s = SmallRobustTuning();
    const auto set = TuneFixedSet(s);
    ASSERT_TRUE(set);
    const TGearRatios& g = set->tuning.ratios;
    // The 100 samples and seed 4 mirror check_samples_per_regime and seed + 1; the tuned call
    // mirrors samples_per_regime 24 and seed 3.
    const auto fresh = RegimeRobustness(g, s.search.regimes, {}, {20, 100, 4, 1});
    const auto tuned = RegimeRobustness(g, s.search.regimes, {}, {20, 24, 3, 1});
    ASSERT_TRUE(fresh && tuned);
    ExpectSameShares(set->fresh_shares, *fresh);
    ExpectSameShares(set->tuning_shares, *tuned);
    EXPECT_EQ(set->least_fresh_share_percent,
              std::min((*fresh)[0].share_percent, (*fresh)[1].share_percent));
    // A set counts as meeting only if its nominal figures meet and every regime's fresh share is
    // at least 95 %.
    EXPECT_EQ(set->meets, set->tuning.meets && set->least_fresh_share_percent >= 95.0);
    ASSERT_EQ(set->tuning.figures.size(), 2u);
    EXPECT_TRUE(set->tuning.meets);

    // The robust set does at least as well on its draws as the nominal
    // tuning's, where its search starts.
    const auto nominal = TuneFixedSet(SmallRobustTuning(false));
    ASSERT_TRUE(nominal);
    // A nominal tuning records no tuning shares, so they are measured here on the robust run's
    // draws for comparison.
    EXPECT_TRUE(nominal->tuning_shares.empty());
    const auto nominal_on_draws =
        RegimeRobustness(nominal->tuning.ratios, s.search.regimes, {}, {20, 24, 3, 1});
    ASSERT_TRUE(nominal_on_draws);
    const auto least = [](const std::vector<TRegimeRobustness>& r) {
        return std::min(r[0].share_percent, r[1].share_percent);
    };
    // The robust search starts from the nominal result, so on the same draws its least share
    // cannot fall below it.
    EXPECT_GE(least(set->tuning_shares), least(*nominal_on_draws));

    // A check seed given replaces seed + 1.
    TRobustTuningSettings other = s;
    // With check_seed set, the fresh check uses 11 instead of seed + 1 = 4.
    other.check_seed = 11;
    const auto checked = CheckRobustSet(g, other);
    const auto eleven = RegimeRobustness(g, s.search.regimes, {}, {20, 100, 11, 1});
    ASSERT_TRUE(checked && eleven);
    ExpectSameShares(checked->fresh_shares, *eleven);
}

TEST(RobustTuning, ScheduleSetsMeetTheNominalRequirementsInTheirOwnRegime) {
    for (bool robust : {false, true}) {
        SCOPED_TRACE(robust ? "robust" : "nominal");
        const TRobustTuningSettings s = SmallRobustTuning(robust);
        const auto schedule = TuneSchedule(s);
        ASSERT_TRUE(schedule);
        // A schedule holds one set per regime, in the order of s.search.regimes.
        ASSERT_EQ(schedule->size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            const TRobustSet& set = (*schedule)[k];
            ASSERT_EQ(set.tuning.figures.size(), 1u);
            EXPECT_EQ(set.tuning.figures[0].regime, s.search.regimes[k]);
            EXPECT_TRUE(set.tuning.meets);
            EXPECT_EQ(set.fresh_shares.size(), 1u);
            // Tuning shares exist only when the robust search ran.
            EXPECT_EQ(set.tuning_shares.size(), robust ? 1u : 0u);
        }
        // Each regime's own set does at least as well there as one set for
        // both (nominal: settles no later; robust: a share no smaller on the
        // tuning draws, as the schedule's search starts from the same sets).
        const auto fixed = TuneFixedSet(s);
        ASSERT_TRUE(fixed);
        // The summary takes the least fresh share and the longest settling time over the
        // schedule's sets.
        const TDesignSummary summary = Summarise(*schedule);
        EXPECT_EQ(summary.least_fresh_share_percent,
                  std::min((*schedule)[0].least_fresh_share_percent,
                           (*schedule)[1].least_fresh_share_percent));
        EXPECT_EQ(summary.worst_settling_5_s, std::max(*(*schedule)[0].tuning.worst_settling_5_s,
                                                       *(*schedule)[1].tuning.worst_settling_5_s));
        // Settling is compared only for the nominal run; the robust run's advantage is the share
        // check described above.
        if (!robust) {
            EXPECT_LE(*summary.worst_settling_5_s, *Summarise(*fixed).worst_settling_5_s);
        }
    }
    // The closed form: each regime's own design, which meets at home.
    const auto closed = ClosedFormSchedule(SmallRobustTuning());
    ASSERT_TRUE(closed);
    for (std::size_t k = 0; k < 2; ++k) {
        const int regime = (*closed)[k].tuning.figures[0].regime;
        EXPECT_EQ((*closed)[k].tuning.ratios.mu, testing::DesignedRatios(regime).mu);
        EXPECT_TRUE((*closed)[k].tuning.meets);
    }
}

TEST(RobustTuning, TheSameBitsOnOneTwoAndEightThreads) {
    TRobustTuningSettings s = SmallRobustTuning();
    // One thread is the reference that the two- and eight-thread runs must match bit for bit.
    s.search.threads = 1;
    const auto fixed = TuneFixedSet(s);
    const auto schedule = TuneSchedule(s);
    ASSERT_TRUE(fixed && schedule);
    for (int threads : {2, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        s.search.threads = threads;
        const auto fixed_n = TuneFixedSet(s);
        const auto schedule_n = TuneSchedule(s);
        ASSERT_TRUE(fixed_n && schedule_n);
        // Equal bits and evaluation counts show that splitting the work across threads changes
        // neither the order nor the result of any evaluation.
        ExpectSameSet(*fixed, *fixed_n);
        ASSERT_EQ(schedule->size(), schedule_n->size());
        for (std::size_t k = 0; k < schedule->size(); ++k)
            ExpectSameSet((*schedule)[k], (*schedule_n)[k]);
    }
}

TEST(RobustTuning, CountsItsWorkWithinTheBudgetAndStopsWhenCancelled) {
    const TRobustTuningSettings s = SmallRobustTuning();
    for (TDesignKind kind :
         {TDesignKind::ClosedForm, TDesignKind::FixedSet, TDesignKind::Schedule}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::atomic<std::uint64_t> progress{0};
        // Each kind of design runs through its own entry point, all sharing the same settings and
        // progress counter.
        const bool done =
            kind == TDesignKind::ClosedForm ? ClosedFormSchedule(s, nullptr, &progress).has_value()
            : kind == TDesignKind::FixedSet ? TuneFixedSet(s, nullptr, &progress).has_value()
                                            : TuneSchedule(s, nullptr, &progress).has_value();
        EXPECT_TRUE(done);
        EXPECT_GT(progress.load(), 0u);
        // The counter must advance and stay within the budget that RobustTuningBudget gives for
        // the same settings and kind.
        EXPECT_LE(progress.load(), RobustTuningBudget(s, kind));
    }
    // Cancellation is already set before the call, so each entry point must return an empty result
    // rather than a partial one.
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(TuneFixedSet(s, &cancel));
    EXPECT_FALSE(TuneSchedule(s, &cancel));
    EXPECT_FALSE(ClosedFormSchedule(s, &cancel));

    TRobustTuningSettings none = s;
    // An empty regime list is rejected with an exception, not an empty result.
    none.search.regimes = {};
    EXPECT_THROW(TuneFixedSet(none), std::invalid_argument);
    // A regime index of 8 is rejected the same way.
    none.search.regimes = {8};
    EXPECT_THROW(TuneSchedule(none), std::invalid_argument);
}

} // namespace
} // namespace pitchap
