// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/robust_tuning.h"

#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/tuning/robust_search.h"
#include "core/uncertainty/ordered_work.h"

#include <algorithm>
#include <stdexcept>

namespace pitchap {

namespace {

// Every public function calls this first, so an empty list or an index outside FlightRegimes
// throws before any aircraft is flown or any progress is counted.
void CheckRegimes(const std::vector<int>& regimes) {
    if (regimes.empty())
        throw std::invalid_argument("no regime to tune for");
    for (int r : regimes)
        if (r < 0 || r >= static_cast<int>(FlightRegimes.size()))
            throw std::invalid_argument("no such regime");
}

// The smallest share_percent over the regimes, or 0 for an empty list; for example, shares of 97,
// 92 and 99 give 92.
double LeastShare(const std::vector<TRegimeRobustness>& shares) {
    double least = shares.empty() ? 0.0 : shares.front().share_percent;
    for (const TRegimeRobustness& r : shares)
        least = std::min(least, r.share_percent);
    return least;
}

// The shares of a set found by a search (or given), on the tuning draws
// when robust and on the fresh ones.
std::optional<TRobustSet> WithShares(TRegimeTuning tuning, const TRobustTuningSettings& s,
                                     const std::atomic<bool>* cancel,
                                     std::atomic<std::uint64_t>* progress) {
    TRobustSet set;
    const std::vector<int>& regimes = s.search.regimes;
    const TDesignRequirements& r = s.search.requirements;
    // When robust, the tuning draws are flown before the fresh ones, and a cancel during either
    // returns nothing instead of a partly filled set.
    if (s.robust) {
        auto shares =
            RegimeRobustness(tuning.ratios, regimes, r, s.TuningDraws(), cancel, progress);
        if (!shares)
            return std::nullopt;
        set.tuning_shares = std::move(*shares);
    }
    auto fresh = RegimeRobustness(tuning.ratios, regimes, r, s.FreshDraws(), cancel, progress);
    if (!fresh)
        return std::nullopt;
    set.fresh_shares = std::move(*fresh);
    set.least_fresh_share_percent = LeastShare(set.fresh_shares);
    // Both conditions must hold. With a required 95 %, a least fresh share of 94.9 fails even when
    // every nominal requirement is met.
    set.meets = tuning.meets && set.least_fresh_share_percent >= s.required_share_percent;
    // The tuning is moved in last because its ratios and meets flag are read above.
    set.tuning = std::move(tuning);
    return set;
}

// The aircraft the shares of a set in n regimes fly.
std::uint64_t SharesBudget(const TRobustTuningSettings& s, std::uint64_t n) {
    // Each regime flies the tuning samples (robust only) plus the check samples. For example,
    // robust with 200 and 1000 samples over 3 regimes gives 3 * 1200 = 3600.
    return n * ((s.robust ? s.samples_per_regime : 0) + s.check_samples_per_regime);
}

// Settings for one regime of a schedule, run on one thread.
TRobustTuningSettings ForRegime(const TRobustTuningSettings& s, int regime) {
    // The copy keeps the requirements, draws and seeds but narrows the search to one regime on one
    // thread, because TuneSchedule already spreads the regimes over the threads.
    TRobustTuningSettings one = s;
    one.search.regimes = {regime};
    one.search.threads = 1;
    return one;
}

// The nominal or the robust search.
std::optional<TRegimeTuning> Search(const TRobustTuningSettings& s, const std::atomic<bool>* cancel,
                                    std::atomic<std::uint64_t>* progress) {
    if (s.robust)
        return RobustSearch(s, cancel, progress);
    // TuneForRegimes counts sets into a local counter, and each set flies every regime. Scaling by
    // the regime count afterwards keeps progress in aircraft, matching SearchBudget.
    std::atomic<std::uint64_t> flown{0};
    auto t = TuneForRegimes(s.search, cancel, &flown);
    if (progress)
        progress->fetch_add(flown.load() * s.search.regimes.size());
    return t;
}

std::uint64_t SearchBudget(const TRobustTuningSettings& s) {
    if (s.robust)
        return RobustSearchBudget(s);
    // The nominal budget is scaled by the regime count in the same way as in Search.
    return RegimeTuningBudget(s.search) * s.search.regimes.size();
}

} // namespace

TRegimeRobustnessSettings TRobustTuningSettings::TuningDraws() const {
    // The tuning draws: seed and samples_per_regime, with the search's threads.
    return {spread_percent, samples_per_regime, seed, search.threads};
}

TRegimeRobustnessSettings TRobustTuningSettings::FreshDraws() const {
    // The fresh draws use CheckSeed, so a result is judged on aircraft other than those it was
    // tuned on.
    return {spread_percent, check_samples_per_regime, CheckSeed(), search.threads};
}

std::optional<TRobustSet> TuneFixedSet(const TRobustTuningSettings& s,
                                       const std::atomic<bool>* cancel,
                                       std::atomic<std::uint64_t>* progress) {
    CheckRegimes(s.search.regimes);
    auto tuning = Search(s, cancel, progress);
    if (!tuning)
        return std::nullopt;
    return WithShares(std::move(*tuning), s, cancel, progress);
}

std::optional<std::vector<TRobustSet>> TuneSchedule(const TRobustTuningSettings& s,
                                                    const std::atomic<bool>* cancel,
                                                    std::atomic<std::uint64_t>* progress) {
    CheckRegimes(s.search.regimes);
    const std::vector<int>& regimes = s.search.regimes;
    std::vector<std::optional<TRobustSet>> sets(regimes.size());
    TOrderedWork work;
    // Indices 0 to size-1 are claimed. Each work call writes only its own slot sets[n], and emit
    // does nothing, because the results are gathered afterwards in regime order.
    work.claim = [&](std::uint64_t n) { return n < regimes.size(); };
    work.work = [&](std::uint64_t n, int) {
        const TRobustTuningSettings one = ForRegime(s, regimes[n]);
        if (auto tuning = Search(one, cancel, progress))
            sets[n] = WithShares(std::move(*tuning), one, cancel, progress);
    };
    work.emit = [](std::uint64_t) {};
    RunOrderedWork(work,
                   std::max(1, std::min<int>(s.search.threads, static_cast<int>(regimes.size()))),
                   regimes.size() + 1, cancel);
    // A cancel makes the whole schedule absent. A slot left empty by a failed or cancelled regime
    // also returns nothing below.
    if (cancel && cancel->load())
        return std::nullopt;
    std::vector<TRobustSet> schedule;
    for (auto& set : sets) {
        if (!set)
            return std::nullopt;
        schedule.push_back(std::move(*set));
    }
    return schedule;
}

std::optional<std::vector<TRobustSet>> ClosedFormSchedule(const TRobustTuningSettings& s,
                                                          const std::atomic<bool>* cancel,
                                                          std::atomic<std::uint64_t>* progress) {
    CheckRegimes(s.search.regimes);
    std::vector<TRobustSet> schedule;
    for (int regime : s.search.regimes) {
        const double* C = FlightRegimes[static_cast<std::size_t>(regime)].C;
        const auto [mu, iv, nu, Tnu] =
            DesignGearRatios(TCoefficients{C[0], C[1], C[2], C[3], C[4]});
        TRobustTuningSettings one = s;
        one.search.regimes = {regime};
        // One nominal aircraft is counted per regime for the closed-form design, matching the n
        // term of the ClosedForm budget.
        if (progress)
            progress->fetch_add(1);
        auto set =
            WithShares(RegimeTuningOf({mu, iv, nu}, one.search.regimes, one.search.requirements),
                       one, cancel, progress);
        if (!set)
            return std::nullopt;
        schedule.push_back(std::move(*set));
    }
    return schedule;
}

std::optional<TRobustSet> CheckRobustSet(const TGearRatios& ratios, const TRobustTuningSettings& s,
                                         const std::atomic<bool>* cancel,
                                         std::atomic<std::uint64_t>* progress) {
    CheckRegimes(s.search.regimes);
    // One nominal aircraft per regime is counted for RegimeTuningOf's figures, before the shares
    // are flown.
    if (progress)
        progress->fetch_add(s.search.regimes.size());
    return WithShares(RegimeTuningOf(ratios, s.search.regimes, s.search.requirements), s, cancel,
                      progress);
}

std::uint64_t RobustTuningBudget(const TRobustTuningSettings& s, TDesignKind kind) {
    const std::uint64_t n = s.search.regimes.size();
    switch (kind) {
    case TDesignKind::ClosedForm:
        return n + SharesBudget(s, n);
    case TDesignKind::FixedSet:
        return SearchBudget(s) + SharesBudget(s, n);
    // Each regime is budgeted as its own one-regime, one-thread search plus the shares of a single
    // regime, mirroring TuneSchedule's work.
    case TDesignKind::Schedule: {
        std::uint64_t total = 0;
        for (int regime : s.search.regimes)
            total += SearchBudget(ForRegime(s, regime)) + SharesBudget(s, 1);
        return total;
    }
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

TDesignSummary Summarise(const TRobustSet& fixed) {
    return {fixed.tuning.worst_settling_5_s, fixed.least_fresh_share_percent, fixed.meets};
}

TDesignSummary Summarise(const std::vector<TRobustSet>& schedule) {
    TDesignSummary d;
    // An empty schedule keeps the defaults: meets false, share 0 and no settling time.
    if (schedule.empty())
        return d;
    d.meets = true;
    d.least_fresh_share_percent = schedule.front().least_fresh_share_percent;
    // The worst settling time is reported only when every set settles. For example, 3.1 s and 4.2
    // s give 4.2 s, but if one regime has none, the summary has none.
    bool settled = true;
    double worst = 0.0;
    for (const TRobustSet& set : schedule) {
        d.meets = d.meets && set.meets;
        d.least_fresh_share_percent =
            std::min(d.least_fresh_share_percent, set.least_fresh_share_percent);
        settled = settled && set.tuning.worst_settling_5_s.has_value();
        if (set.tuning.worst_settling_5_s)
            worst = std::max(worst, *set.tuning.worst_settling_5_s);
    }
    if (settled)
        d.worst_settling_5_s = worst;
    return d;
}

} // namespace pitchap
