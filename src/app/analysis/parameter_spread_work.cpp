// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/parameter_spread_work.h"

#include "core/model/errors.h"
#include "core/model/fp_environment.h"
#include "core/model/pitch_simulation.h"

#include <algorithm>
#include <chrono>

namespace pitchap {

namespace {

std::optional<TSpreadResult> Run(const TMonteCarloSettings& s, TMonteCarloProgress& progress) {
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
        SimulateStepResponse(s.nominal[0], s.nominal[1], s.nominal[2], s.nominal[3], s.nominal[4],
                             s.mu, s.iv, s.nu, *nominal);
        result.nominal = std::move(nominal);
    } catch (const EMathError&) {
        // The window's other sections say why.
    }
    return result;
}

} // namespace

TSpreadRun::TSpreadRun(const TMonteCarloSettings& s, TSpreadRunGate gate)
    : samples_(ShardSampleCount(s)) {
    future_ =
        std::async(std::launch::async, [this, s, gate = std::move(gate), stop = stop_.get_token()] {
            // A new thread starts with the environment its creator happened to
            // have, which a library may have changed since start-up.
            SetUpFloatingPointEnvironment();
            if (gate)
                gate(stop);
            return Run(s, progress_);
        });
}

TSpreadRun::~TSpreadRun() {
    Cancel();
}

double TSpreadRun::Share() const {
    // One pass at least (a further pass adds to the total).
    const double total =
        std::max(static_cast<double>(progress_.total.load()), static_cast<double>(samples_));
    return total > 0 ? static_cast<double>(progress_.done.load()) / total : 0.0;
}

bool TSpreadRun::Finished() const {
    return !future_.valid() ||
           future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<TSpreadResult> TSpreadRun::Take() {
    if (!future_.valid())
        return std::nullopt;
    return future_.get();
}

void TSpreadRun::Cancel() {
    progress_.cancel = true;
    stop_.request_stop();
    if (future_.valid())
        future_.wait();
}

} // namespace pitchap
