// SPDX-License-Identifier: GPL-3.0-or-later
// Gear ratios that stay good on uncertain aircraft: the tuning for several
// flight regimes, nominal or robust, as one set for all of them or as a
// schedule (one set per regime), each set judged on drawn aircraft.
//
// Nominal tuning is TuneForRegimes (regime_tuning.h). Robust tuning makes
// the least share, over the regimes, of drawn aircraft that meet every
// requirement as large as it can: the aircraft are drawn once, by the seed,
// as the robustness check draws them (regime_robustness.h), so the
// objective is a deterministic function of the ratios. The share is a step
// function of the ratios; the search is steered by a smooth stand-in for it
// (each sample's worst requirement slack through a sigmoid) and ranks the
// sets it flies by the true share, judged by the requirement screen, then
// by the worst nominal 5 % settling time.
//
// A share on the aircraft a set was tuned for flatters it: every result is
// also checked on fresh draws (another seed), and the fresh draws decide
// whether it meets. Every stage is deterministic and the parallel parts are
// independent searches merged in order, so the results have the same bits
// whatever the thread count.
#pragma once

#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap {

struct TRobustTuningSettings {
    // The regimes, the requirements, the nominal search's budgets and the
    // threads.
    TRegimeTuningSettings search;
    bool robust = false; // tune for the share of drawn aircraft, not the nominal ones
    double spread_percent = 20;
    std::uint64_t samples_per_regime = 200; // the tuning draws (robust only)
    std::uint64_t seed = 1;                 // of the tuning draws
    // The fresh draws that check every result: seed + 1 when not given.
    std::optional<std::uint64_t> check_seed;
    std::uint64_t check_samples_per_regime = 1000;
    // A result meets when it meets every requirement on the nominal aircraft
    // of every regime and at least this share of the fresh draws does too
    // in each regime.
    double required_share_percent = 95;
    // The robust search's budget: its local searches, from the best
    // starting points, and the sets each flies at most (each of the two
    // restarts and the last search for a short settling time flies two
    // thirds of that).
    int robust_local_starts = 3;
    int robust_local_evaluations = 120;

    std::uint64_t CheckSeed() const { return check_seed.value_or(seed + 1); }
    // The draws as the robustness check takes them (with the threads).
    TRegimeRobustnessSettings TuningDraws() const;
    TRegimeRobustnessSettings FreshDraws() const;
};

// One set of gear ratios for some regimes, and how it does on the nominal
// and on drawn aircraft.
struct TRobustSet {
    // The ratios and their nominal figures in each regime, the worst nominal
    // 5 % settling time and the sets flown to find them.
    TRegimeTuning tuning;
    // Per regime, in the order of tuning.figures: on the tuning draws (robust
    // tuning only, else empty) and on the fresh draws.
    std::vector<TRegimeRobustness> tuning_shares;
    std::vector<TRegimeRobustness> fresh_shares;
    double least_fresh_share_percent = 0;
    // tuning.meets, and the least fresh share at least the required one.
    bool meets = false;
};

// A design for all the regimes summed up: its worst nominal 5 % settling
// time (absent when a regime does not settle), its least fresh share and
// whether every set meets.
struct TDesignSummary {
    std::optional<double> worst_settling_5_s;
    double least_fresh_share_percent = 0;
    bool meets = false;
};

// The three designs the tuning compares.
enum class TDesignKind {
    ClosedForm, // each regime's own closed-form design
    FixedSet,   // one set for all the regimes
    Schedule,   // one tuned set per regime
};

// The work of each function below is counted in aircraft flown: one set on
// the nominal aircraft of one regime, or on one drawn aircraft. progress,
// when given, grows while the function runs by at most its budget
// (RobustTuningBudget); the results are the same with it or without.
// Each returns nothing when *cancel became true, and raises
// std::invalid_argument for an empty regime list or a regime outside 0 ... 7.

// One set for all the chosen regimes (nominal: TuneForRegimes's).
std::optional<TRobustSet> TuneFixedSet(const TRobustTuningSettings& s,
                                       const std::atomic<bool>* cancel = nullptr,
                                       std::atomic<std::uint64_t>* progress = nullptr);

// One set per chosen regime, each tuned for that regime alone (its tuning
// has that one regime), in the order of the regimes; the regimes are tuned
// in parallel on the threads.
std::optional<std::vector<TRobustSet>> TuneSchedule(const TRobustTuningSettings& s,
                                                    const std::atomic<bool>* cancel = nullptr,
                                                    std::atomic<std::uint64_t>* progress = nullptr);

// Each chosen regime's closed-form design, checked as a schedule is.
std::optional<std::vector<TRobustSet>>
ClosedFormSchedule(const TRobustTuningSettings& s, const std::atomic<bool>* cancel = nullptr,
                   std::atomic<std::uint64_t>* progress = nullptr);

// A given set checked in the chosen regimes: nominal figures and fresh
// shares (and shares on the tuning draws when robust), evaluations 0.
std::optional<TRobustSet> CheckRobustSet(const TGearRatios& ratios, const TRobustTuningSettings& s,
                                         const std::atomic<bool>* cancel = nullptr,
                                         std::atomic<std::uint64_t>* progress = nullptr);

// The most aircraft the function for that design kind flies (ClosedForm:
// ClosedFormSchedule, FixedSet: TuneFixedSet, Schedule: TuneSchedule).
std::uint64_t RobustTuningBudget(const TRobustTuningSettings& s, TDesignKind kind);

// A fixed set as a design, or a schedule's or the closed form's sets.
TDesignSummary Summarise(const TRobustSet& fixed);
TDesignSummary Summarise(const std::vector<TRobustSet>& schedule);

} // namespace pitchap
