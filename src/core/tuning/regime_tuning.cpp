// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/regime_tuning.h"

#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/text/number_text.h"
#include "core/tuning/log_ratio_search.h"
#include "core/uncertainty/ordered_work.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>

namespace pitchap {

namespace {

using TPoint = TLogRatios;

// Every regime that does not settle counts as settling at the end of the run.
constexpr double kUnsettledTime = 100.0;
// Seconds of settling time per unit of violation: large enough that the
// search never buys time with a missed requirement.
constexpr double kPenaltyWeight = 100.0;

double WorstSettling(const std::vector<TRegimeFigures>& figures) {
    double worst = 0.0;
    for (const TRegimeFigures& f : figures) {
        const bool settled = f.error == TMathError::None && f.metrics.settling_time_5_s;
        worst = std::max(worst, settled ? *f.metrics.settling_time_5_s : kUnsettledTime);
    }
    return worst;
}

double Violation(const std::vector<TRegimeFigures>& figures) {
    double v = 0.0;
    for (const TRegimeFigures& f : figures)
        v += f.violation;
    return v;
}

// A point's standing: a set that meets everything beats one that does not;
// among those that meet, the shorter worst settling time wins; among the
// others, the smaller violation.
struct TStanding {
    double violation = std::numeric_limits<double>::infinity();
    double worst = std::numeric_limits<double>::infinity();
    bool operator<(const TStanding& o) const {
        if (violation != o.violation)
            return violation < o.violation;
        return worst < o.worst;
    }
};

struct TCandidate {
    TPoint x{};
    TStanding standing;
};

// The evaluations of one stage: its best point, the best one whose exact
// figures met every requirement, and its own count.
class TSearch {
public:
    TSearch(const TRegimeTuningSettings& s, const TDesignRequirements& r,
            const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* flown)
        : settings_(s), requirements_(r), cancel_(cancel), flown_(flown) {}

    // The penalised objective of a point.
    double Evaluate(const TPoint& x) {
        ++evaluations_;
        if (flown_)
            flown_->fetch_add(1, std::memory_order_relaxed);
        const auto figures = FlyInRegimes(RatiosAt(x), settings_.regimes, requirements_, true);
        TStanding st{Violation(figures), WorstSettling(figures)};
        if (st.violation == 0.0 && st.worst < confirmed_.standing.worst) {
            // The estimate of Ms says it meets: check with the exact figures.
            const auto exact = FlyInRegimes(RatiosAt(x), settings_.regimes, requirements_);
            st.violation = Violation(exact);
            if (st.violation == 0.0)
                confirmed_ = {x, st};
        }
        if (st < best_.standing)
            best_ = {x, st};
        return st.worst + kPenaltyWeight * st.violation;
    }

    bool Cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
    const std::atomic<bool>* Cancel() const { return cancel_; }
    const TCandidate& Best() const { return best_; }
    const TCandidate& Confirmed() const { return confirmed_; }
    int Evaluations() const { return evaluations_; }

    // Takes the other search's findings as if made here after its own.
    void Merge(const TSearch& o) {
        if (o.confirmed_.standing < confirmed_.standing)
            confirmed_ = o.confirmed_;
        if (o.best_.standing < best_.standing)
            best_ = o.best_;
        evaluations_ += o.evaluations_;
    }

private:
    const TRegimeTuningSettings& settings_;
    const TDesignRequirements& requirements_;
    const std::atomic<bool>* cancel_;
    std::atomic<std::uint64_t>* flown_;
    TCandidate best_, confirmed_;
    int evaluations_ = 0;
};

// The local searches start from the closed-form designs and the global
// stage's best and confirmed points: never more starts than that.
constexpr std::uint64_t kMostLocalStarts = FlightRegimes.size() + 2;

// Runs one stage of the search from x within the box.
void Optimise(TSearchStage stage, TSearch& search, const TPoint& x, const TPoint& lower,
              const TPoint& upper, int evaluations, double step) {
    SearchStage(
        stage, [&](const TPoint& p) { return search.Evaluate(p); }, search.Cancel(), x, lower,
        upper, evaluations, step);
}

} // namespace

TRegimeTuning RegimeTuningOf(const TGearRatios& ratios, const std::vector<int>& regimes,
                             const TDesignRequirements& requirements) {
    TRegimeTuning t;
    t.ratios = ratios;
    t.figures = FlyInRegimes(ratios, regimes, RegimeRequirements(requirements));
    t.violation = Violation(t.figures);
    t.meets = std::all_of(t.figures.begin(), t.figures.end(),
                          [](const TRegimeFigures& f) { return f.meets; });
    if (std::all_of(t.figures.begin(), t.figures.end(), [](const TRegimeFigures& f) {
            return f.error == TMathError::None && f.metrics.settling_time_5_s;
        }))
        t.worst_settling_5_s = WorstSettling(t.figures);
    return t;
}

std::uint64_t RegimeTuningBudget(const TRegimeTuningSettings& s) {
    const auto positive = [](int n) { return static_cast<std::uint64_t>(std::max(0, n)); };
    const std::uint64_t local = positive(s.local_evaluations);
    const std::uint64_t starts = std::min(positive(s.local_starts), kMostLocalStarts);
    return FlightRegimes.size() + positive(s.global_evaluations) + (starts + 2) * local;
}

std::optional<TRegimeTuning> TuneForRegimes(const TRegimeTuningSettings& s,
                                            const std::atomic<bool>* cancel,
                                            std::atomic<std::uint64_t>* flown) {
    if (s.regimes.empty())
        throw std::invalid_argument("no regime to tune for");
    for (int r : s.regimes)
        if (r < 0 || r >= static_cast<int>(FlightRegimes.size()))
            throw std::invalid_argument("no such regime");
    const TDesignRequirements requirements = RegimeRequirements(s.requirements);

    // The closed-form designs of all eight regimes: starting points, and
    // the box around them.
    const TClosedFormBox box = ClosedFormBox();
    const TPoint& lower = box.lower;
    const TPoint& upper = box.upper;
    const std::vector<TGearRatios>& closed_form = box.designs;
    std::vector<TPoint> designs;
    for (const TGearRatios& g : closed_form)
        designs.push_back(LogOf(g));

    TSearch search(s, requirements, cancel, flown);
    std::vector<TCandidate> candidates;
    for (const TPoint& x : designs) {
        TSearch one(s, requirements, cancel, flown);
        one.Evaluate(x);
        candidates.push_back(one.Best());
        search.Merge(one);
    }
    if (search.Cancelled())
        return std::nullopt;
    if (s.global_evaluations > 0) {
        Optimise(TSearchStage::Global, search, designs[0], lower, upper, s.global_evaluations, 0.0);
        candidates.push_back(search.Best());
        if (search.Confirmed().standing.violation == 0.0)
            candidates.push_back(search.Confirmed());
    }
    if (search.Cancelled())
        return std::nullopt;

    // Local searches from the best distinct points, each on its own.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const TCandidate& a, const TCandidate& b) { return a.standing < b.standing; });
    // NLopt would take a budget of 0 for no limit at all: no local search.
    std::vector<TPoint> starts;
    for (const TCandidate& c : candidates)
        if (s.local_evaluations > 0 && static_cast<int>(starts.size()) < s.local_starts &&
            std::find(starts.begin(), starts.end(), c.x) == starts.end())
            starts.push_back(c.x);
    std::vector<std::unique_ptr<TSearch>> locals;
    for (std::size_t i = 0; i < starts.size(); ++i)
        locals.push_back(std::make_unique<TSearch>(s, requirements, cancel, flown));
    TOrderedWork work;
    work.claim = [&](std::uint64_t n) { return n < starts.size(); };
    work.work = [&](std::uint64_t n, int) {
        Optimise(TSearchStage::Local, *locals[n], starts[n], lower, upper, s.local_evaluations,
                 0.25);
    };
    work.emit = [](std::uint64_t) {};
    RunOrderedWork(work, std::max(1, std::min<int>(s.threads, static_cast<int>(starts.size()))),
                   starts.size() + 1, cancel);
    if (search.Cancelled())
        return std::nullopt;
    for (const auto& local : locals)
        search.Merge(*local);
    // Restarts from the best point with ever smaller simplices: a simplex
    // that has shrunk on a plateau of the settling time starts afresh.
    // NLopt would take a budget of 0 for no limit at all: there is none.
    for (double step : {0.1, 0.04}) {
        if (search.Cancelled())
            return std::nullopt;
        if (s.local_evaluations <= 0)
            break;
        const TCandidate& from =
            search.Confirmed().standing.violation == 0.0 ? search.Confirmed() : search.Best();
        Optimise(TSearchStage::Local, search, from.x, lower, upper, s.local_evaluations, step);
    }

    const TCandidate& result =
        search.Confirmed().standing.violation == 0.0 ? search.Confirmed() : search.Best();
    // The ratios as number text shows them, so that the set typed in again
    // (--mu, --iv, --nu, the window's fields) flies the same: unless that
    // rounding costs a requirement or settling time.
    const TFormatSettings plain;
    auto shown = [&](double x) { return StrToFloat(FloatToStr(x, plain), plain); };
    const auto standing = [](const TRegimeTuning& r) {
        return TStanding{r.violation, r.worst_settling_5_s.value_or(kUnsettledTime)};
    };
    const auto as_shown = [&](const TGearRatios& ratios) {
        TRegimeTuning exact = RegimeTuningOf(ratios, s.regimes, s.requirements);
        TRegimeTuning rounded = RegimeTuningOf(
            {shown(ratios.mu), shown(ratios.iv), shown(ratios.nu)}, s.regimes, s.requirements);
        return standing(exact) < standing(rounded) ? exact : rounded;
    };
    TRegimeTuning t = as_shown(RatiosAt(result.x));
    // Never worse than a closed-form design by the exact figures (the search
    // ranks the sets it flies by its estimate of Ms).
    for (const TGearRatios& ratios : closed_form) {
        TRegimeTuning design = as_shown(ratios);
        if (standing(design) < standing(t))
            t = std::move(design);
    }
    t.evaluations = search.Evaluations();
    return t;
}

} // namespace pitchap
