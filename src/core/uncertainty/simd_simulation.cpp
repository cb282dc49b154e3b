// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uncertainty/simd_simulation.h"

#include "core/model/errors.h"
#include "core/model/euler_step.h"
#include "core/model/sample_array.h"

#include <cstring>
#include <numbers>

namespace pitchap {

namespace {

// GCC vector types: arithmetic on them is lane-wise IEEE arithmetic, the same
// operations as on double, and -ffp-contract=off keeps every product and sum
// a separate rounding. Comparisons give a lane mask (-1 true, 0 false).
typedef double VD __attribute__((vector_size(8 * kSimdLanes)));
typedef long VI __attribute__((vector_size(8 * kSimdLanes)));

constexpr int kCount = TSampleArray::Count;
// Steps run in blocks. A block whose end state is not finite in some lane
// is run again from its start, checking every step; in a block in which
// some lane may change a figure, the block's samples (kept while it runs)
// are tracked with every figure.
constexpr int kBlockSteps = 64;
constexpr double kOneDegreeRad = std::numbers::pi / 180.0;

struct Loop {
    // Factors formed once per run, as SimulateStepResponse forms them.
    VD damping, stiffness, integral_gain, angle_gain, C4;
    // State.
    VD Wz, Al, X1, X2;
    // Figures gathered so far: sample indices (0-based, exact in a double;
    // kCount for none yet, -1 for none) and values.
    VD peak, last_h;
    VD peak_i, first_10, first_90, first_100, last_out_2, last_out_5;
    // The gear ratios and the largest |command| so far (with the command only).
    VD mu, iv, nu, peak_command;
    VI command_nan;
};

// The helpers that take or return vectors are always inlined: a call between
// code built for different vector units (the clones of the entry points
// below) would disagree on how a 64-byte vector is passed.
#define PITCHAP_LANE_HELPER [[gnu::always_inline]] inline

PITCHAP_LANE_HELPER VD Load(const double* p) {
    VD v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

PITCHAP_LANE_HELPER VD Splat(double x) {
    return VD{} + x;
}

// The peak and its index: one comparison and two selects per lane.
PITCHAP_LANE_HELPER void TrackPeak(Loop& s, VD h, VD index) {
    const VD higher = h > s.peak ? index : s.peak_i; // before the peak moves
    s.peak = h > s.peak ? h : s.peak;
    s.peak_i = higher;
}

// Every update is one comparison and one select per lane (no mask
// arithmetic), which the compiler keeps in vector registers.
PITCHAP_LANE_HELPER void Track(Loop& s, VD h, long i) {
    const VD index = Splat(static_cast<double>(i));
    const VD none = Splat(static_cast<double>(kCount));
    TrackPeak(s, h, index);
    // The first index at or above a level: the least of the candidates.
    const VD at_10 = h >= RiseStartLevel ? index : none;
    const VD at_90 = h >= RiseEndLevel ? index : none;
    const VD at_100 = h >= TargetValue ? index : none;
    s.first_10 = at_10 < s.first_10 ? at_10 : s.first_10;
    s.first_90 = at_90 < s.first_90 ? at_90 : s.first_90;
    s.first_100 = at_100 < s.first_100 ? at_100 : s.first_100;
    // |d| as (d > -d ? d : -d): exact, and NaN for NaN, which lies outside.
    const VD d = h - TargetValue;
    const VD abs_d = d > -d ? d : -d;
    s.last_out_2 = abs_d <= SettlingBand2 ? s.last_out_2 : index;
    s.last_out_5 = abs_d <= SettlingBand5 ? s.last_out_5 : index;
    s.last_h = h;
}

// The command of the sample's state, as SimulateStepResponse forms it; a
// NaN command makes the peak NaN for good.
PITCHAP_LANE_HELPER void TrackCommand(Loop& s) {
    const VD c = ((s.mu * s.Wz) + (s.iv * s.X2)) + (s.nu * s.X1);
    // |c| as in Track (the sign of a zero or NaN does not matter here).
    const VD abs_c = c > -c ? c : -c;
    s.peak_command = abs_c > s.peak_command ? abs_c : s.peak_command;
    s.command_nan |= abs_c != abs_c;
}

// Lanes whose state holds a non-finite value (x - x is 0 only for finite x).
PITCHAP_LANE_HELPER VI NonFinite(const Loop& s) {
    const VD z = ((s.Wz - s.Wz) + (s.X1 - s.X1)) + ((s.Al - s.Al) + (s.X2 - s.X2));
    return z != 0.0;
}

PITCHAP_LANE_HELPER bool Any(VI mask) {
    long any = 0;
    for (int l = 0; l < kSimdLanes; ++l)
        any |= mask[l];
    return any != 0;
}

// Lanes in which a block whose finite samples lie within [lo, hi] may move
// a figure other than the last value, from the figures `s` held at the
// block's start: a new peak, a first crossing of a level not yet reached,
// or a sample outside the narrower settling band. h - TargetValue rounds
// monotonically, so the band holds every sample of the block when it holds
// the lowest and the highest.
PITCHAP_LANE_HELPER VI MayMoveFigures(const Loop& s, VD lo, VD hi) {
    const VD none = Splat(static_cast<double>(kCount));
    const VI peak = hi > s.peak;
    const VI rise_10 = (s.first_10 == none) & (hi >= RiseStartLevel);
    const VI rise_90 = (s.first_90 == none) & (hi >= RiseEndLevel);
    const VI reach = (s.first_100 == none) & (hi >= TargetValue);
    const VI out = ((hi - TargetValue) > SettlingBand2) | ((lo - TargetValue) < -SettlingBand2);
    return peak | rise_10 | rise_90 | reach | out;
}

PITCHAP_LANE_HELPER void Step(Loop& s, double H) {
    const VD Wz = (((((((-s.Wz) * s.damping) - (s.stiffness * s.Al)) - (s.integral_gain * s.X1)) -
                     (s.angle_gain * s.X2)) *
                    H) +
                   s.Wz);
    const VD X1 = (H * s.X2) + s.X1;
    const VD Al = ((s.Wz - (s.Al * s.C4)) * H) + s.Al;
    const VD X2 = (H * s.Wz) + s.X2;
    s.Wz = Wz, s.X1 = X1, s.Al = Al, s.X2 = X2;
}

// The least and the greatest lane of v (both finite or both without NaN).
PITCHAP_LANE_HELPER double LeastLane(VD v) {
    VD w = __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
    v = w < v ? w : v;
    w = __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
    v = w < v ? w : v;
    w = __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
    v = w < v ? w : v;
    return v[0];
}

PITCHAP_LANE_HELPER double GreatestLane(VD v) {
    VD w = __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
    v = w > v ? w : v;
    w = __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
    v = w > v ? w : v;
    w = __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
    v = w > v ? w : v;
    return v[0];
}

// Ends a lane's run: its outcome records the error; zero factors and state
// keep the lane finite so that it never sends a block down the checked path.
void EndLane(Loop& s, int l, TMathError error, TLaneOutcome* out) {
    out[l].error = error;
    s.damping[l] = s.stiffness[l] = s.integral_gain[l] = s.angle_gain[l] = s.C4[l] = 0.0;
    s.Wz[l] = s.Al[l] = s.X1[l] = s.X2[l] = 0.0;
}

// Steps [begin, end) checking each: a lane whose step is not finite redoes
// it with every operation checked, as SimulateStepResponse does.
template <bool kCommand>
void CheckedBlock(Loop& s, const TLaneArguments& a, double H, long begin, long end,
                  TLaneOutcome* out) {
    for (long i = begin; i < end; ++i) {
        const Loop pr = s;
        Step(s, H);
        const VI bad = NonFinite(s);
        if (Any(bad)) {
            for (int l = 0; l < kSimdLanes; ++l) {
                if (!bad[l] || out[l].error != TMathError::None)
                    continue;
                const TDesign d{{a.C1[l], a.C2[l], a.C3[l], a.C4[l], a.C5[l]},
                                {a.mu[l], a.iv[l], a.nu[l]}};
                try {
                    const TEulerState n =
                        CheckedEulerStep(d, H, {pr.Wz[l], pr.Al[l], pr.X1[l], pr.X2[l]});
                    s.Wz[l] = n.Wz, s.Al[l] = n.Al, s.X1[l] = n.X1, s.X2[l] = n.X2;
                } catch (const EMathError& e) {
                    EndLane(s, l, e.Kind(), out);
                }
            }
        }
        Track(s, s.X2 + 1.0, i);
        if constexpr (kCommand)
            TrackCommand(s);
    }
}

TStepMetrics Figures(const Loop& s, int l) {
    TStepMetrics m;
    auto index = [](double i) { return static_cast<int>(i); };
    auto time_of = [](int i) { return SampleTime(i + 1); };
    m.final_value = s.last_h[l];
    if (index(s.peak_i[l]) >= 0) {
        const double peak = s.peak[l];
        m.peak_value = peak;
        m.peak_time_s = time_of(index(s.peak_i[l]));
        m.overshoot_percent = peak > TargetValue ? (peak - TargetValue) * 100.0 : 0.0;
    }
    if (index(s.first_90[l]) < kCount) {
        m.rise_start_s = time_of(index(s.first_10[l]));
        m.rise_end_s = time_of(index(s.first_90[l]));
        m.rise_time_s = *m.rise_end_s - *m.rise_start_s;
    }
    if (index(s.first_100[l]) < kCount)
        m.reach_time_s = time_of(index(s.first_100[l]));
    if (index(s.last_out_2[l]) < kCount - 1)
        m.settling_time_2_s = time_of(index(s.last_out_2[l]) + 1);
    if (index(s.last_out_5[l]) < kCount - 1)
        m.settling_time_5_s = time_of(index(s.last_out_5[l]) + 1);
    return m;
}

PITCHAP_LANE_HELPER void Start(Loop& s, const TLaneArguments& a) {
    const VD C1 = Load(a.C1), C2 = Load(a.C2), C3 = Load(a.C3), C4 = Load(a.C4), C5 = Load(a.C5),
             mu = Load(a.mu), iv = Load(a.iv), nu = Load(a.nu);
    s.damping = (C3 * mu) + (C1 + C5);
    s.stiffness = C2 - (C4 * C5);
    s.integral_gain = C3 * nu;
    s.angle_gain = C3 * iv;
    s.C4 = C4;
    s.Wz = Splat(0.0), s.Al = Splat(kOneDegreeRad), s.X1 = Splat(0.0), s.X2 = Splat(-1.0);
    s.peak = Splat(-__builtin_inf());
    s.last_h = VD{};
    s.peak_i = Splat(-1.0);
    s.first_10 = s.first_90 = s.first_100 = Splat(static_cast<double>(kCount));
    s.last_out_2 = s.last_out_5 = Splat(-1.0);
    s.mu = mu, s.iv = iv, s.nu = nu, s.peak_command = VD{}, s.command_nan = VI{};
    Track(s, Splat(kOneDegreeRad), 0);
}

// The run of G groups. Each step of a block does only what every lane needs
// at every step (the step, the lowest and highest sample of the block and,
// with kCommand, the peak command);
// after a block in which a group's lanes may have moved a figure, typically
// while the response rises and settles, that group's samples of the block
// (kept while it ran) are tracked with every figure. With kEnvelope, lowest[i] and
// highest[i] receive the least and greatest h of step i over all lanes.
template <int G, bool kEnvelope, bool kCommand>
PITCHAP_LANE_HELPER void RunGroups(const TLaneArguments* a, TLaneOutcome* out, double* lowest,
                                   double* highest, double* peak_command) {
    for (int l = 0; l < G * kSimdLanes; ++l)
        out[l] = TLaneOutcome{};
    const double H = SimulationStep;
    Loop s[G];
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
        Start(s[g], a[g]);
        if constexpr (kCommand)
            TrackCommand(s[g]);
    }
    if constexpr (kEnvelope)
        lowest[0] = highest[0] = kOneDegreeRad;

    for (long begin = 1; begin < kCount; begin += kBlockSteps) {
        const long end = begin + kBlockSteps < kCount ? begin + kBlockSteps : kCount;
        // What a block's steps change: all a re-run of the block restores.
        struct {
            VD Wz, Al, X1, X2, peak_command;
            VI command_nan;
        } start[G];
        // x2 of the block's steps, its lowest and its highest: h = x2 + 1
        // rounds monotonically, so h's lowest and highest are theirs + 1.
        VD lo[G], hi[G];
        VD block_x2[G][kBlockSteps];
#pragma GCC unroll 4
        for (int g = 0; g < G; ++g) {
            start[g] = {s[g].Wz, s[g].Al, s[g].X1, s[g].X2, s[g].peak_command, s[g].command_nan};
            lo[g] = Splat(__builtin_inf());
            hi[g] = Splat(-__builtin_inf());
        }
        for (long i = begin; i < end; ++i) {
#pragma GCC unroll 4
            for (int g = 0; g < G; ++g) {
                Step(s[g], H);
                if constexpr (kCommand)
                    TrackCommand(s[g]);
                const VD x2 = s[g].X2;
                block_x2[g][i - begin] = x2;
                lo[g] = x2 < lo[g] ? x2 : lo[g];
                hi[g] = x2 > hi[g] ? x2 : hi[g];
            }
            if constexpr (kEnvelope) {
                VD least = s[0].X2, greatest = s[0].X2;
#pragma GCC unroll 4
                for (int g = 1; g < G; ++g) {
                    least = s[g].X2 < least ? s[g].X2 : least;
                    greatest = s[g].X2 > greatest ? s[g].X2 : greatest;
                }
                lowest[i] = LeastLane(least) + 1.0;
                highest[i] = GreatestLane(greatest) + 1.0;
            }
        }
#pragma GCC unroll 4
        for (int g = 0; g < G; ++g) {
            // A non-finite value stays non-finite through later steps (no
            // step divides), so a finite end state proves every step of the
            // block finite.
            if (Any(NonFinite(s[g]))) [[unlikely]] {
                s[g].Wz = start[g].Wz, s[g].Al = start[g].Al, s[g].X1 = start[g].X1;
                s[g].X2 = start[g].X2, s[g].peak_command = start[g].peak_command;
                s[g].command_nan = start[g].command_nan;
                CheckedBlock<kCommand>(s[g], a[g], H, begin, end, out + g * kSimdLanes);
            } else if (Any(MayMoveFigures(s[g], lo[g] + 1.0, hi[g] + 1.0))) {
                // Every sample of the block tracked (the state stays as it is).
                for (long i = begin; i < end; ++i)
                    Track(s[g], block_x2[g][i - begin] + 1.0, i);
            } else {
                s[g].last_h = s[g].X2 + 1.0;
            }
        }
    }
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g)
        for (int l = 0; l < kSimdLanes; ++l)
            if (out[g * kSimdLanes + l].error == TMathError::None) {
                out[g * kSimdLanes + l].metrics = Figures(s[g], l);
                if constexpr (kCommand)
                    peak_command[g * kSimdLanes + l] =
                        s[g].command_nan[l] != 0 ? __builtin_nan("") : s[g].peak_command[l];
            }
}

// RunGroups for a group count known only at run time.
template <bool kEnvelope, bool kCommand>
PITCHAP_LANE_HELPER void RunSomeGroups(const TLaneArguments* a, int groups, TLaneOutcome* out,
                                       double* lowest, double* highest, double* peak_command) {
    switch (groups) {
    case 1:
        return RunGroups<1, kEnvelope, kCommand>(a, out, lowest, highest, peak_command);
    case 2:
        return RunGroups<2, kEnvelope, kCommand>(a, out, lowest, highest, peak_command);
    case 3:
        return RunGroups<3, kEnvelope, kCommand>(a, out, lowest, highest, peak_command);
    default:
        return RunGroups<kLaneGroups, kEnvelope, kCommand>(a, out, lowest, highest, peak_command);
    }
}

} // namespace

void TLaneArguments::Set(int lane, const double C[5], double mu_value, double iv_value,
                         double nu_value) {
    C1[lane] = C[0], C2[lane] = C[1], C3[lane] = C[2], C4[lane] = C[3], C5[lane] = C[4];
    mu[lane] = mu_value, iv[lane] = iv_value, nu[lane] = nu_value;
}

// Built for the widest vector unit the processor has, chosen at load time;
// the results are the same bits on each (no fused multiply-add anywhere).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define PITCHAP_LANE_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define PITCHAP_LANE_CLONES
#endif

PITCHAP_LANE_CLONES
void SimulateLaneGroups(const TLaneArguments* a, int groups, TLaneOutcome* out, double* lowest,
                        double* highest, double* peak_command) {
    if (peak_command)
        return RunSomeGroups<false, true>(a, groups, out, nullptr, nullptr, peak_command);
    if (lowest && highest)
        return RunSomeGroups<true, false>(a, groups, out, lowest, highest, nullptr);
    return RunSomeGroups<false, false>(a, groups, out, nullptr, nullptr, nullptr);
}

void SimulateLanes(const TLaneArguments& args, TLaneOutcome out[kSimdLanes]) {
    SimulateLaneGroups(&args, 1, out);
}

void SimulateLanesWithCommand(const TLaneArguments& a, TLaneOutcome out[kSimdLanes],
                              double peak_command[kSimdLanes]) {
    SimulateLaneGroups(&a, 1, out, nullptr, nullptr, peak_command);
}

} // namespace pitchap
