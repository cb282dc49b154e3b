// SPDX-License-Identifier: GPL-3.0-or-later
// Several independent step-response runs side by side, one per SIMD lane.
//
// A single run is one long chain of dependent operations, so it leaves most
// of a core idle; eight independent runs in the lanes of a vector, and up to
// kLaneGroups such vectors stepped together, keep it busy. Every lane
// performs exactly the operations of SimulateStepResponse in the same order,
// and the figures are gathered while the run goes (no sample array), so each
// lane's figures and error are bit-identical to SimulateStepResponse
// followed by ComputeStepMetrics for the same arguments. An arithmetic error
// in one lane ends that lane's run only.
#pragma once

#include "core/model/errors.h"
#include "core/model/step_metrics.h"

namespace pitchap {

inline constexpr int kSimdLanes = 8;
// Groups of kSimdLanes runs stepped together: their dependency chains
// overlap, so a step of four groups takes little longer than one of one.
inline constexpr int kLaneGroups = 4;
inline constexpr int kLaneBatch = kSimdLanes * kLaneGroups;

// The arguments of the kSimdLanes runs, lane by lane.
struct TLaneArguments {
    double C1[kSimdLanes], C2[kSimdLanes], C3[kSimdLanes], C4[kSimdLanes], C5[kSimdLanes];
    double mu[kSimdLanes], iv[kSimdLanes], nu[kSimdLanes];

    // Sets lane `lane` to one run's arguments.
    void Set(int lane, const double C[5], double mu_value, double iv_value, double nu_value);
};

struct TLaneOutcome {
    TMathError error = TMathError::None; // the kind of error that ended the run, if any
    TStepMetrics metrics;                // meaningful only without an error
};

// Runs all kSimdLanes lanes (fill unused lanes with a copy of a used one).
void SimulateLanes(const TLaneArguments& args, TLaneOutcome out[kSimdLanes]);

// The same runs, and each lane's peak command per unit step, bit-identical
// to the one SimulateStepResponse gives (meaningful only without an error).
void SimulateLanesWithCommand(const TLaneArguments& args, TLaneOutcome out[kSimdLanes],
                              double peak_command[kSimdLanes]);

// Runs `groups` (1 … kLaneGroups) groups of lanes together; out receives
// groups * kSimdLanes outcomes, group after group. With lowest and highest
// (TSampleArray::Count values each), index k - 1 receives the lowest and
// the highest h of sample k over all the lanes; those values are meaningful
// only when every lane ends without an error and with a finite final value.
// With peak_command (groups * kSimdLanes values), each lane's peak command
// as SimulateLanesWithCommand gives it, and no envelope.
void SimulateLaneGroups(const TLaneArguments* args, int groups, TLaneOutcome* out,
                        double* lowest = nullptr, double* highest = nullptr,
                        double* peak_command = nullptr);

} // namespace pitchap
