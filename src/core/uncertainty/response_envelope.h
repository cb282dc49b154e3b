// SPDX-License-Identifier: GPL-3.0-or-later
// The envelope of the step responses of a Monte Carlo run: at every sample
// time, the lowest and the highest h over the samples whose run ended
// without an arithmetic error.
//
// The SIMD lanes gather it while they run (SimulateLaneGroups), in the same
// pass as the summary's figures (RunMonteCarlo with an envelope). Each
// thread keeps its own envelope and the threads' envelopes are merged at
// the end; minimum and maximum do not depend on the order of the samples,
// and -0 counts below +0, so the result is the same bits whatever the
// number of threads.
#pragma once

#include "core/model/sample_array.h"
#include "core/uncertainty/monte_carlo.h"
#include "core/uncertainty/simd_simulation.h"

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
// Adds `runs` runs given by their lowest and highest h (TSampleArray::Count
// values each, finite).
void AddLowestHighest(TResponseEnvelope& envelope, const double* lowest, const double* highest,
                      std::uint64_t runs);

// Adds the runs of a batch of lanes that ended without an error to an
// envelope: SimulateLaneGroups(args, groups, out, lowest, highest) ran them,
// and the first `used` lanes are samples (the others repeat one of them).
// A lane that ended with an error or with NaN samples made lowest and
// highest meaningless: the batch then runs again without it.
void AddLanesToEnvelope(TResponseEnvelope& envelope, const TLaneArguments* args, int groups,
                        const TLaneOutcome* out, int used, double* lowest, double* highest);

// The envelope of the shard's samples; nullopt when cancelled. Progress
// counts the samples like RunMonteCarlo's passes do (it is RunMonteCarlo
// with an envelope).
std::optional<TResponseEnvelope> ComputeResponseEnvelope(const TMonteCarloSettings& s,
                                                         TMonteCarloProgress& progress);

} // namespace pitchap
