// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/robust_search.h"

#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/text/number_text.h"
#include "core/tuning/drawn_aircraft.h"
#include "core/tuning/log_ratio_search.h"
#include "core/uncertainty/ordered_work.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace pitchap {

namespace {

// The objective the search steers by: the least smooth share (0 ... 1) with
// a small weight on the worst nominal settling time (a second of it weighs
// as 0.2 % of the share), and a large one on a nominal requirement missed.
constexpr double kSettlingWeight = 0.002;
// One unit of summed nominal violation outweighs ten times the whole 0 ... 1 range of the smooth
// share, so the search gives up share before it misses a requirement.
constexpr double kViolationWeight = 10.0;
// The last stage makes the settling time short while the share holds: a
// percent of share lost weighs as ten seconds.
constexpr double kShortfallWeight = 10.0;
// Stands in for the worst nominal settling time when some chosen regime does not settle.
constexpr double kRobustUnsettledTime = 100.0;

// A set's standing: meeting the nominal requirements first, then the larger
// true least share, then the shorter worst nominal settling time.
struct TRobustStanding {
    // The defaults rank below any flown set with a finite violation, so the first Evaluate
    // replaces best_.
    double violation = std::numeric_limits<double>::infinity();
    double share = -1.0;
    double worst = std::numeric_limits<double>::infinity();
    // Lexicographic: {violation 0, share 80, worst 5 s} beats {0, 70, 2 s}, because share is
    // compared before time.
    bool operator<(const TRobustStanding& o) const {
        if (violation != o.violation)
            return violation < o.violation;
        if (share != o.share)
            return share > o.share;
        return worst < o.worst;
    }
};

struct TRobustCandidate {
    TGearRatios ratios;
    TRobustStanding standing;
};

// An absent worst time (some regime unsettled) becomes 100 s.
double NominalWorstSettling(const TRegimeTuning& t) {
    return t.worst_settling_5_s.value_or(kRobustUnsettledTime);
}

// The sets one search flies: the best so far, and how many.
class TRobustEvaluations {
public:
    // Holds references to the settings and the drawn aircraft; both must outlive this object.
    TRobustEvaluations(const TRobustTuningSettings& s, const TDrawnAircraft& aircraft,
                       const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* progress)
        : settings_(s), aircraft_(aircraft), cancel_(cancel), progress_(progress) {}

    double Evaluate(const TLogRatios& x) { return Evaluate(RatiosAt(x)); }
    // Flies the set nominally in the chosen regimes, then scores it on the drawn aircraft. It
    // updates best_ by standing and returns the value SearchStage minimises. Progress grows by the
    // aircraft count plus the regime count per set.
    double Evaluate(const TGearRatios& g) {
        ++evaluations_;
        if (progress_)
            progress_->fetch_add(aircraft_.Count() + settings_.search.regimes.size(),
                                 std::memory_order_relaxed);
        const TRegimeTuning nominal =
            RegimeTuningOf(g, settings_.search.regimes, settings_.search.requirements);
        const TRobustScore score = aircraft_.Score(g);
        const TRobustStanding st{nominal.violation, score.least_share_percent,
                                 NominalWorstSettling(nominal)};
        if (st < best_.standing)
            best_ = {g, st};
        // After HoldShare: floor 80, share 78, worst 4 s, violation 0 gives 4 + 10 * 2 = 24.
        if (share_floor_)
            return st.worst + kShortfallWeight * std::fmax(0.0, *share_floor_ - st.share) +
                   kViolationWeight * st.violation;
        // The objective steers by least_smooth_share, while the standing ranks by
        // least_share_percent. Smooth share 0.9, worst 5 s, violation 0 gives -0.9 + 0.01 = -0.89.
        return -score.least_smooth_share + kSettlingWeight * st.worst +
               kViolationWeight * st.violation;
    }

    // From now on the objective is the worst nominal settling time, with a
    // penalty for a least share below floor.
    void HoldShare(double floor) { share_floor_ = floor; }
    const std::atomic<bool>* Cancel() const { return cancel_; }
    // A null cancel pointer never cancels.
    bool Cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
    const TRobustCandidate& Best() const { return best_; }
    int Evaluations() const { return evaluations_; }
    // Takes the other's best only when strictly better, so on a tie the earlier best stays.
    // Merging the locals in index order keeps the result independent of thread timing.
    void Merge(const TRobustEvaluations& o) {
        if (o.best_.standing < best_.standing)
            best_ = o.best_;
        evaluations_ += o.evaluations_;
    }

private:
    const TRobustTuningSettings& settings_;
    const TDrawnAircraft& aircraft_;
    const std::atomic<bool>* cancel_;
    std::atomic<std::uint64_t>* progress_;
    TRobustCandidate best_;
    int evaluations_ = 0;
    // Absent until HoldShare; selects which objective Evaluate returns.
    std::optional<double> share_floor_;
};

// Two thirds of the local budget, rounded down: 600 gives 400, a negative budget 0.
int RestartEvaluations(const TRobustTuningSettings& s) {
    return std::max(0, s.robust_local_evaluations) * 2 / 3;
}

// At most one more than FlightRegimes.size(), the nominal set's place among the starting points.
int LocalStarts(const TRobustTuningSettings& s) {
    return std::clamp(s.robust_local_starts, 0, static_cast<int>(FlightRegimes.size()) + 1);
}

} // namespace

// Counted in progress units. Each set TuneForRegimes flies counts once per chosen regime. Each
// robust set counts n * (samples_per_regime + 1): with n = 8 and 20 samples, 168.
std::uint64_t RobustSearchBudget(const TRobustTuningSettings& s) {
    const std::uint64_t n = s.search.regimes.size();
    const std::uint64_t per_set = n * (s.samples_per_regime + 1);
    const std::uint64_t local = static_cast<std::uint64_t>(std::max(0, s.robust_local_evaluations));
    // The starting points, each local search, the three restarts (two, then the share-holding
    // one), and the rounded check.
    const std::uint64_t sets = FlightRegimes.size() + 1 +
                               static_cast<std::uint64_t>(LocalStarts(s)) * local +
                               3 * static_cast<std::uint64_t>(RestartEvaluations(s)) + 1;
    return RegimeTuningBudget(s.search) * n + sets * per_set;
}

std::optional<TRegimeTuning> RobustSearch(const TRobustTuningSettings& s,
                                          const std::atomic<bool>* cancel,
                                          std::atomic<std::uint64_t>* progress) {
    const std::vector<int>& regimes = s.search.regimes;
    std::optional<TRegimeTuning> nominal;
    {
        // TuneForRegimes counts sets; each set here weighs one unit per regime in progress.
        std::atomic<std::uint64_t> flown{0};
        nominal = TuneForRegimes(s.search, cancel, &flown);
        if (progress)
            progress->fetch_add(flown.load() * regimes.size(), std::memory_order_relaxed);
    }
    if (!nominal)
        return std::nullopt;
    const TDrawnAircraft aircraft(regimes, s.search.requirements, s.spread_percent,
                                  s.samples_per_regime, s.seed);

    // The starting points: the nominal set and the closed-form designs.
    const TClosedFormBox box = ClosedFormBox();
    const TLogRatios& lower = box.lower;
    const TLogRatios& upper = box.upper;
    // The nominal set comes first, so stable_sort keeps it ahead of an equally ranked design.
    std::vector<TGearRatios> starts_at = {nominal->ratios};
    starts_at.insert(starts_at.end(), box.designs.begin(), box.designs.end());
    TRobustEvaluations search(s, aircraft, cancel, progress);
    std::vector<TRobustCandidate> candidates;
    for (const TGearRatios& g : starts_at) {
        // Each start is evaluated on its own, so a candidate carries its own standing, not the
        // running best.
        TRobustEvaluations one(s, aircraft, cancel, progress);
        one.Evaluate(g);
        candidates.push_back(one.Best());
        search.Merge(one);
        if (search.Cancelled())
            return std::nullopt;
    }
    // Stable, so ties keep the order of starts_at.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TRobustCandidate& a, const TRobustCandidate& b) {
                         return a.standing < b.standing;
                     });
    std::vector<TLogRatios> starts;
    // Distinct points only, compared in log form; a budget of 0 or less gives no local search.
    for (const TRobustCandidate& c : candidates)
        if (s.robust_local_evaluations > 0 && static_cast<int>(starts.size()) < LocalStarts(s) &&
            std::find(starts.begin(), starts.end(), LogOf(c.ratios)) == starts.end())
            starts.push_back(LogOf(c.ratios));

    // Local searches, each on its own, merged in order.
    std::vector<std::unique_ptr<TRobustEvaluations>> locals;
    for (std::size_t i = 0; i < starts.size(); ++i)
        locals.push_back(std::make_unique<TRobustEvaluations>(s, aircraft, cancel, progress));
    const auto local = [&](TRobustEvaluations& e, const TLogRatios& from, int evaluations,
                           double step) {
        SearchStage(
            TSearchStage::Local, [&](const TLogRatios& p) { return e.Evaluate(p); }, cancel, from,
            lower, upper, evaluations, step);
    };
    TOrderedWork work;
    work.claim = [&](std::uint64_t n) { return n < starts.size(); };
    work.work = [&](std::uint64_t n, int) {
        local(*locals[n], starts[n], s.robust_local_evaluations, 0.25);
    };
    work.emit = [](std::uint64_t) {};
    // At least one thread, and never more than there are starts.
    RunOrderedWork(work,
                   std::max(1, std::min<int>(s.search.threads, static_cast<int>(starts.size()))),
                   starts.size() + 1, cancel);
    // A cancelled run returns before merging possibly incomplete local searches.
    if (search.Cancelled())
        return std::nullopt;
    for (const auto& l : locals)
        search.Merge(*l);
    // Each restart starts from the current best, first with a simplex step of 0.1, then 0.04.
    for (double step : {0.1, 0.04}) {
        if (RestartEvaluations(s) <= 0)
            break;
        const TLogRatios from = LogOf(search.Best().ratios);
        local(search, from, RestartEvaluations(s), step);
        if (search.Cancelled())
            return std::nullopt;
    }
    // Of the sets with that share, the one that settles soonest.
    if (RestartEvaluations(s) > 0) {
        // Freezes the floor at the best share. Standing ranks share before time, so a later set
        // replaces the best only at equal or larger share.
        search.HoldShare(search.Best().standing.share);
        local(search, LogOf(search.Best().ratios), RestartEvaluations(s), 0.1);
        if (search.Cancelled())
            return std::nullopt;
    }

    // The ratios as number text shows them, unless that costs standing.
    const TGearRatios best = search.Best().ratios;
    const TFormatSettings plain;
    auto shown = [&](double x) { return StrToFloat(FloatToStr(x, plain), plain); };
    const TGearRatios rounded{shown(best.mu), shown(best.iv), shown(best.nu)};
    // The rounded set is flown separately; its evaluation is the +1 in the count below.
    TRobustEvaluations check(s, aircraft, cancel, progress);
    check.Evaluate(rounded);
    // The rounded set is kept unless the unrounded one ranks strictly better.
    const bool keep_rounded = !(search.Best().standing < check.Best().standing);
    // The result's figures come from a fresh nominal evaluation of the chosen set.
    TRegimeTuning t = RegimeTuningOf(keep_rounded ? rounded : best, regimes, s.search.requirements);
    t.evaluations = nominal->evaluations + search.Evaluations() + 1;
    return t;
}

} // namespace pitchap
