// SPDX-License-Identifier: GPL-3.0-or-later
// One Monte Carlo run of the analysis window on a thread of its own: the
// summary, the figures the histograms need and the envelope of the
// responses, while the window polls the progress.
#pragma once

#include "core/model/sample_array.h"
#include "core/uncertainty/monte_carlo.h"
#include "core/uncertainty/response_envelope.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace pitchap {

struct TSpreadResult {
    TMonteCarloSettings settings;
    TMonteCarloSummary summary;
    TResponseEnvelope envelope;
    // The response with the nominal coefficients; null when its run failed.
    std::shared_ptr<const TSampleArray> nominal;
    // Overshoot and 5 % settling time of the settled samples, in index order:
    // the values the summary's percentiles are taken over.
    std::vector<double> overshoot_percent, settling_time_5_s;
};

// Called on a run's thread before any work; it returns once it lets the
// run go on, and at the latest once the run is cancelled, when a stop is
// requested on cancel (a wait takes it with std::condition_variable_any or
// std::stop_callback). Tests hold a run there to see the window while a run
// is in progress.
using TSpreadRunGate = std::function<void(std::stop_token cancel)>;

class TSpreadRun {
public:
    // Starts the run at once, on a thread of its own that computes under
    // the floating-point environment of SetUpFloatingPointEnvironment.
    explicit TSpreadRun(const TMonteCarloSettings& s, TSpreadRunGate gate = {});
    // Cancels the run and waits for its threads (a chunk of samples at most).
    ~TSpreadRun();

    // The share of the work done, 0 … 1.
    double Share() const;
    bool Finished() const;
    // Once Finished: the result, nullopt when cancelled; rethrows what the
    // run threw.
    std::optional<TSpreadResult> Take();
    void Cancel();

private:
    std::uint64_t samples_;
    // The summary's passes (the envelope is gathered in the first).
    TMonteCarloProgress progress_;
    std::stop_source stop_; // requested with progress_.cancel set, for the gate
    std::future<std::optional<TSpreadResult>> future_;
};

} // namespace pitchap
