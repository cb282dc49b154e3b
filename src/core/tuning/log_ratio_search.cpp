// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/log_ratio_search.h"

#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

namespace pitchap {

namespace {

// What NLopt's objective reaches: the objective, and the optimiser to stop
// when the run is cancelled or an evaluation throws (no exception may
// cross NLopt's C code; it is raised again once NLopt has returned).
struct TStageContext {
    const std::function<double(const TLogRatios&)>* f = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    nlopt_opt opt = nullptr;
    std::exception_ptr error;
};

double StageObjective(unsigned n, const double* x, double*, void* data) {
    auto* c = static_cast<TStageContext*>(data);
    if (c->cancel && c->cancel->load(std::memory_order_relaxed)) {
        nlopt_force_stop(c->opt);
        return HUGE_VAL;
    }
    try {
        TLogRatios p{};
        std::copy(x, x + n, p.begin());
        return (*c->f)(p);
    } catch (...) {
        c->error = std::current_exception();
        nlopt_force_stop(c->opt);
        return HUGE_VAL;
    }
}

struct TOptimizerDeleter {
    void operator()(nlopt_opt o) const { nlopt_destroy(o); }
};
using TOptimizer = std::unique_ptr<std::remove_pointer_t<nlopt_opt>, TOptimizerDeleter>;

} // namespace

TGearRatios RatiosAt(const TLogRatios& x) {
    return {std::exp(x[0]), std::exp(x[1]), std::exp(x[2])};
}

TLogRatios LogOf(const TGearRatios& g) {
    return {std::log(g.mu), std::log(g.iv), std::log(g.nu)};
}

TClosedFormBox ClosedFormBox() {
    TClosedFormBox box;
    box.lower.fill(std::numeric_limits<double>::infinity());
    box.upper.fill(-std::numeric_limits<double>::infinity());
    for (const TFlightRegime& regime : FlightRegimes) {
        const auto [mu, iv, nu, Tnu] = DesignGearRatios(
            TCoefficients{regime.C[0], regime.C[1], regime.C[2], regime.C[3], regime.C[4]});
        box.designs.push_back({mu, iv, nu});
        const TLogRatios x = LogOf({mu, iv, nu});
        for (std::size_t k = 0; k < 3; ++k) {
            box.lower[k] = std::min(box.lower[k], x[k] - std::log(10.0));
            box.upper[k] = std::max(box.upper[k], x[k] + std::log(10.0));
        }
    }
    return box;
}

TLogRatios SearchStage(TSearchStage stage, const std::function<double(const TLogRatios&)>& f,
                       const std::atomic<bool>* cancel, TLogRatios x, const TLogRatios& lower,
                       const TLogRatios& upper, int evaluations, double step) {
    TOptimizer opt(
        nlopt_create(stage == TSearchStage::Global ? NLOPT_GN_DIRECT_L : NLOPT_LN_NELDERMEAD, 3));
    if (!opt)
        throw std::bad_alloc();
    TStageContext context{&f, cancel, opt.get(), nullptr};
    nlopt_set_min_objective(opt.get(), StageObjective, &context);
    nlopt_set_lower_bounds(opt.get(), lower.data());
    nlopt_set_upper_bounds(opt.get(), upper.data());
    nlopt_set_maxeval(opt.get(), std::max(1, evaluations));
    nlopt_set_xtol_abs1(opt.get(), 1e-4);
    if (step > 0.0)
        nlopt_set_initial_step1(opt.get(), step);
    for (std::size_t k = 0; k < 3; ++k)
        x[k] = std::clamp(x[k], lower[k], upper[k]);
    double value = 0.0;
    // Any ending (the budget spent, a tolerance reached, a failure) leaves
    // the best point found so far in x; the caller records its own anyway.
    nlopt_optimize(opt.get(), x.data(), &value);
    if (context.error)
        std::rethrow_exception(context.error);
    return x;
}

} // namespace pitchap
