// SPDX-License-Identifier: GPL-3.0-or-later
// Any eight sets of eight doubles (C1 … C5, mu, iv, nu): each SIMD lane ends
// exactly as the scalar simulation of its set does, with the same error or
// with figures of the same bits.
#include "core/model/errors.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"
#include "core/uncertainty/simd_simulation.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using namespace pitchap;

// Prints the lane whose property failed, then aborts, so the fuzzer records the input as a crash.
[[noreturn]] void Fail(const char* what, int lane) {
    std::fprintf(stderr, "property violated in lane %d: %s\n", lane, what);
    std::abort();
}

// Compares bit patterns, not values: a NaN matches a NaN of the same bits, and +0 does not match
// −0.
bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// Two optionals match when both are absent, or when both are present with the same bits.
bool Same(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

// Every figure of the step metrics must match bit for bit, the optional times included.
bool SameFigures(const TStepMetrics& x, const TStepMetrics& m) {
    return Same(x.final_value, m.final_value) && Same(x.peak_value, m.peak_value) &&
           Same(x.peak_time_s, m.peak_time_s) && Same(x.overshoot_percent, m.overshoot_percent) &&
           Same(x.rise_time_s, m.rise_time_s) && Same(x.rise_start_s, m.rise_start_s) &&
           Same(x.rise_end_s, m.rise_end_s) && Same(x.reach_time_s, m.reach_time_s) &&
           Same(x.settling_time_5_s, m.settling_time_5_s) &&
           Same(x.settling_time_2_s, m.settling_time_2_s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Eight doubles for each lane: the five C values, then mu, iv and nu.
    constexpr std::size_t kValues = 8 * kSimdLanes;
    // With less than one whole double there is nothing to repeat.
    if (size < sizeof(double))
        return 0;
    // The input's doubles, repeated to fill all lanes.
    double v[kValues];
    // The doubles wrap at n, and trailing bytes that make no whole double are ignored. For
    // example, 20 bytes give n = 2, so v alternates the first two doubles. memcpy avoids a
    // misaligned read of data.
    const std::size_t n = size / sizeof(double);
    for (std::size_t i = 0; i < kValues; ++i)
        std::memcpy(&v[i], data + (i % n) * sizeof(double), sizeof(double));

    // Lane l takes the eight values from 8·l; a points at its five C values, and a[5], a[6] and
    // a[7] are mu, iv and nu.
    TLaneArguments args;
    for (int l = 0; l < kSimdLanes; ++l) {
        const double* a = v + 8 * l;
        args.Set(l, a, a[5], a[6], a[7]);
    }
    TLaneOutcome out[kSimdLanes];
    SimulateLanes(args, out);
    // The same lanes among groups stepped together, each group's lanes
    // rotated, so that the groups' blocks take different paths.
    TLaneArguments groups[kLaneGroups];
    // Group g's lane l takes set (l + g) mod kSimdLanes. In group 1, lane 0 takes set 1 and the
    // last lane takes set 0.
    for (int g = 0; g < kLaneGroups; ++g)
        for (int l = 0; l < kSimdLanes; ++l) {
            const double* a = v + 8 * ((l + g) % kSimdLanes);
            groups[g].Set(l, a, a[5], a[6], a[7]);
        }
    // Outcomes are read below at g·kSimdLanes + l, group after group.
    TLaneOutcome grouped[kLaneBatch];
    SimulateLaneGroups(groups, kLaneGroups, grouped);
    // And once more with each run's peak command.
    TLaneOutcome commanded[kLaneBatch];
    double group_peak[kLaneBatch];
    // The same groups again, this time also asking for group_peak, one peak command for each lane
    // of each group.
    SimulateLaneGroups(groups, kLaneGroups, commanded, nullptr, nullptr, group_peak);
    for (int g = 0; g < kLaneGroups; ++g)
        for (int l = 0; l < kSimdLanes; ++l) {
            const TLaneOutcome& x = grouped[g * kSimdLanes + l];
            const TLaneOutcome& c = commanded[g * kSimdLanes + l];
            // y is the single-batch outcome of the set that this grouped lane was given.
            const TLaneOutcome& y = out[(l + g) % kSimdLanes];
            // Both grouped runs must raise the same error as the single batch, and so must agree
            // with each other.
            if (x.error != y.error || c.error != y.error)
                Fail("another error among groups", l);
            // Figures are compared only where no error was raised, since an erroring lane has none
            // to compare.
            if (x.error == TMathError::None &&
                (!SameFigures(x.metrics, y.metrics) || !SameFigures(c.metrics, y.metrics)))
                Fail("other figures among groups", l);
        }

    // The scalar reference, one set at a time, from the same v the lanes read.
    for (int l = 0; l < kSimdLanes; ++l) {
        const double* a = v + 8 * l;
        TMathError error = TMathError::None;
        TStepMetrics m;
        TSampleArray Teta;
        double peak = 0;
        try {
            // ComputeStepMetrics is reached only when the simulation raised nothing.
            SimulateStepResponse({{a[0], a[1], a[2], a[3], a[4]}, {a[5], a[6], a[7]}}, Teta, peak);
            m = ComputeStepMetrics(Teta);
        } catch (const EInvalidOp&) {
            error = TMathError::InvalidOp;
        } catch (const EZeroDivide&) {
            error = TMathError::ZeroDivide;
        } catch (const EOverflow&) {
            error = TMathError::Overflow;
        }
        if (out[l].error != error)
            Fail("another error", l);
        if (error != TMathError::None)
            continue;
        if (!SameFigures(out[l].metrics, m))
            Fail("other figures", l);
        // Lane l is lane (l - g) of group g.
        for (int g = 0; g < kLaneGroups; ++g) {
            // In group g, set l sits in lane (l − g) mod kSimdLanes; adding kSimdLanes keeps the
            // left side from going negative. For l = 0 and g = 1 this is the last lane.
            const double lane_peak = group_peak[g * kSimdLanes + (l - g + kSimdLanes) % kSimdLanes];
            // Any NaN peak matches any NaN, whatever its bits; every other peak must match bit for
            // bit.
            if (std::isnan(peak)
                    ? !std::isnan(lane_peak)
                    : std::bit_cast<std::uint64_t>(peak) != std::bit_cast<std::uint64_t>(lane_peak))
                Fail("another peak command among groups", l);
        }
    }
    return 0;
}
