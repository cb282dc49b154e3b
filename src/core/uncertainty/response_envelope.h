// SPDX-License-Identifier: GPL-3.0-or-later
// The envelope of the step responses of a Monte Carlo run: at every sample
// time, the lowest and the highest h over the samples whose run ended
// without an arithmetic error.
//
// The SIMD lanes gather figures while they run and keep no responses, so
// the envelope comes from a pass of its own over the same samples (their
// coefficients drawn again from the seed), each simulated like Build does.
// Each thread keeps its own envelope and the threads' envelopes are merged
// at the end; minimum and maximum do not depend on the order of the
// samples, and -0 counts below +0, so the result is the same bits whatever
// the number of threads.
#pragma once

#include "core/model/sample_array.h"
#include "core/uncertainty/monte_carlo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap {

struct TResponseEnvelope {
    // Index k - 1 holds sample time k (TSampleArray); empty when no run
    // ended without an error.
    std::vector<double> lowest, highest;
    std::uint64_t samples = 0; // the runs that entered
};

// Adds one finished response to an envelope.
void AddToEnvelope(TResponseEnvelope& envelope, const TSampleArray& h);
// Adds the runs of another envelope.
void MergeEnvelopes(TResponseEnvelope& into, const TResponseEnvelope& other);

// The envelope of the shard's samples; nullopt when cancelled. Progress
// counts the samples like RunMonteCarlo's passes do.
std::optional<TResponseEnvelope> ComputeResponseEnvelope(const TMonteCarloSettings& s,
                                                         TMonteCarloProgress& progress);

} // namespace pitchap
