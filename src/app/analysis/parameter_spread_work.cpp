// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/parameter_spread_work.h"

#include "app/work/background_run.h"
#include "core/model/errors.h"
#include "core/model/pitch_simulation.h"

#include <algorithm>
#include <span>
#include <stop_token>

namespace pitchap {

namespace {

std::optional<TSpreadResult> Spread(const TMonteCarloSettings& s, TMonteCarloProgress& progress) {
    TSpreadResult result;
    result.settings = s;
    auto keep = [&](std::span<const TSampleResult> chunk) {
        for (const TSampleResult& r : chunk)
            if (r.error == TMathError::None && r.metrics.settling_time_5_s) {
                result.overshoot_percent.push_back(*r.metrics.overshoot_percent);
                result.settling_time_5_s.push_back(*r.metrics.settling_time_5_s);
            }
    };
    // The summary and the envelope in one pass over the samples.
    std::optional<TMonteCarloSummary> summary = RunMonteCarlo(s, progress, keep, &result.envelope);
    if (!summary)
        return std::nullopt;
    result.summary = *summary;
    auto nominal = std::make_shared<TSampleArray>();
    try {
        SimulateStepResponse({s.nominal[0], s.nominal[1], s.nominal[2], s.nominal[3], s.nominal[4],
                              s.mu, s.iv, s.nu},
                             *nominal);
        result.nominal = std::move(nominal);
    } catch (const EMathError&) {
        // The window's other sections say why.
    }
    return result;
}

} // namespace

TSpreadWork::TSpreadWork(const TMonteCarloSettings& s)
    : settings_(s), samples_(ShardSampleCount(s)) {}

std::optional<TSpreadResult> TSpreadWork::Run(const TRunControl& control) {
    // The Monte Carlo loops read the cancel of their progress.
    const std::stop_callback cancel(control.StopToken(), [this] { progress_.cancel = true; });
    control.BeginStage(0);
    return Spread(settings_, progress_);
}

double TSpreadWork::Share() const {
    // One pass at least (a further pass adds to the total).
    const double total =
        std::max(static_cast<double>(progress_.total.load()), static_cast<double>(samples_));
    return total > 0 ? static_cast<double>(progress_.done.load()) / total : 0.0;
}

} // namespace pitchap
