// SPDX-License-Identifier: GPL-3.0-or-later
// The work of one Monte Carlo run of the analysis window, for a
// TBackgroundRun: the summary, the figures the histograms need and the
// envelope of the responses.
#pragma once

#include "core/model/sample_array.h"
#include "core/uncertainty/monte_carlo.h"
#include "core/uncertainty/response_envelope.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pitchap {

class TRunControl;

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

class TSpreadWork {
public:
    explicit TSpreadWork(const TMonteCarloSettings& s);

    // One stage; nullopt when cancelled.
    std::optional<TSpreadResult> Run(const TRunControl& control);
    // The share of the samples simulated, 0 … 1.
    double Share() const;

private:
    const TMonteCarloSettings settings_;
    const std::uint64_t samples_;
    // The summary's passes (the envelope is gathered in the first).
    TMonteCarloProgress progress_;
};

} // namespace pitchap
