// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uncertainty/response_envelope.h"

#include "core/model/errors.h"
#include "core/model/pitch_simulation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace pitchap {

namespace {

// x below y in the order that puts -0 below +0 (h is always finite here).
bool Below(double x, double y) {
    // Ties of equal sign return false, so an equal value never replaces the one held; with -0
    // below +0, the bounds come out the same bits whatever order samples arrive in. Example:
    // lowest +0, sample -0 gives true, so -0 is stored.
    return x < y || (x == y && std::signbit(x) && !std::signbit(y));
}

} // namespace

// The first response sets both bounds; later ones only widen them index by index, so h must hold
// as many values as the stored vectors.
void AddToEnvelope(TResponseEnvelope& envelope, const TSampleArray& h) {
    if (envelope.samples == 0) {
        envelope.lowest.assign(h.begin(), h.end());
        envelope.highest.assign(h.begin(), h.end());
    } else {
        const double* v = h.begin();
        for (std::size_t k = 0; k < envelope.lowest.size(); ++k) {
            if (Below(v[k], envelope.lowest[k]))
                envelope.lowest[k] = v[k];
            if (Below(envelope.highest[k], v[k]))
                envelope.highest[k] = v[k];
        }
    }
    ++envelope.samples;
}

// An empty envelope has no vectors to read and adds no runs, so it is skipped.
void MergeEnvelopes(TResponseEnvelope& into, const TResponseEnvelope& other) {
    if (other.samples != 0)
        AddLowestHighest(into, other.lowest.data(), other.highest.data(), other.samples);
}

void AddLowestHighest(TResponseEnvelope& envelope, const double* lowest, const double* highest,
                      std::uint64_t runs) {
    // Zero runs leaves the envelope untouched, bounds included.
    if (runs == 0)
        return;
    if (envelope.samples == 0) {
        envelope.lowest.assign(lowest, lowest + TSampleArray::Count);
        envelope.highest.assign(highest, highest + TSampleArray::Count);
    } else {
        for (std::size_t k = 0; k < envelope.lowest.size(); ++k) {
            if (Below(lowest[k], envelope.lowest[k]))
                envelope.lowest[k] = lowest[k];
            if (Below(envelope.highest[k], highest[k]))
                envelope.highest[k] = highest[k];
        }
    }
    // `samples` counts runs, not calls: merging envelopes of 3 and 5 runs gives 8.
    envelope.samples += runs;
}

void AddLanesToEnvelope(TResponseEnvelope& envelope, const TLaneArguments* args, int groups,
                        const TLaneOutcome* out, int used, double* lowest, double* highest) {
    // Includes the padding lanes past `used`, since they also shaped lowest and highest.
    const int lanes = groups * kSimdLanes;
    auto entered = [&](int l) {
        return out[l].error == TMathError::None && !std::isnan(out[l].metrics.final_value);
    };
    int first_entered = -1, runs = 0;
    bool all_entered = true;
    // One pass finds whether every lane entered, the first that did, and how many used lanes
    // entered. Example: one group, used 5, lane 2 failed: all_entered false, first_entered 0, runs
    // 4.
    for (int l = 0; l < lanes; ++l) {
        all_entered = all_entered && entered(l);
        if (entered(l) && first_entered < 0)
            first_entered = l;
        runs += l < used && entered(l);
    }
    // With no lane entering, lowest and highest are not added at all.
    if (!all_entered && first_entered >= 0) {
        // Again, each lane that does not enter replaced by one that does.
        TLaneArguments again[kLaneGroups];
        std::copy(args, args + groups, again);
        // Lane l is position l % kSimdLanes of group l / kSimdLanes; lane 11 is group 1, position
        // 3.
        const TLaneArguments& from = args[first_entered / kSimdLanes];
        const int f = first_entered % kSimdLanes;
        const double C[5] = {from.C1[f], from.C2[f], from.C3[f], from.C4[f], from.C5[f]};
        // A copied entered lane repeats that lane's samples, so it moves no bound.
        for (int l = 0; l < lanes; ++l)
            if (!entered(l))
                again[l / kSimdLanes].Set(l % kSimdLanes, C, from.mu[f], from.iv[f], from.nu[f]);
        TLaneOutcome ignored[kLaneBatch];
        SimulateLaneGroups(again, groups, ignored, lowest, highest);
    }
    if (first_entered >= 0)
        AddLowestHighest(envelope, lowest, highest, static_cast<std::uint64_t>(runs));
    // A run with NaN samples (only NaN arguments give one) enters with its
    // samples as they are, as AddToEnvelope takes them.
    for (int l = 0; l < used; ++l) {
        // Only used lanes without error but with a NaN final value are rerun alone.
        if (out[l].error != TMathError::None || !std::isnan(out[l].metrics.final_value))
            continue;
        const TLaneArguments& a = args[l / kSimdLanes];
        const int k = l % kSimdLanes;
        const auto h = std::make_unique<TSampleArray>();
        SimulateStepResponse(
            {{a.C1[k], a.C2[k], a.C3[k], a.C4[k], a.C5[k]}, {a.mu[k], a.iv[k], a.nu[k]}}, *h);
        AddToEnvelope(envelope, *h);
    }
}

std::optional<TResponseEnvelope> ComputeResponseEnvelope(const TMonteCarloSettings& s,
                                                         TMonteCarloProgress& progress) {
    TResponseEnvelope envelope;
    // RunMonteCarlo fills the envelope in its own pass; false means cancelled.
    if (!RunMonteCarlo(s, progress, {}, &envelope))
        return std::nullopt;
    return envelope;
}

} // namespace pitchap
