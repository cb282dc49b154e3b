// SPDX-License-Identifier: GPL-3.0-or-later
// Any nine doubles: the design (C1 … C5 with four caller values in its
// outputs) and the simulation (C1 … C5 with three gear ratios) end normally
// or with exactly one of the three arithmetic errors, leaving the partial
// results the design rules promise: the outputs written form a prefix of
// MUP, IP, NUP, TNUP, and the samples written a prefix of Teta.
#include "core/model/errors.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

// A NaN payload that marks "not written"; inputs that hold it are skipped.
constexpr std::uint64_t kMarkerBits = 0x7ff8'0000'dead'beefULL;
const double kMarker = std::bit_cast<double>(kMarkerBits);
bool IsMarker(double x) {
    return std::bit_cast<std::uint64_t>(x) == kMarkerBits;
}
// NaN payloads pass through the arithmetic, with either sign.
bool HoldsMarkerPayload(double x) {
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return (std::bit_cast<std::uint64_t>(x) & ~sign) == kMarkerBits;
}

enum class End { Normal, MathError };

template <class Run> End Ends(Run run) {
    try {
        run();
        return End::Normal;
    } catch (const pitchap::EInvalidOp&) {
    } catch (const pitchap::EZeroDivide&) {
    } catch (const pitchap::EOverflow&) {
    }
    return End::MathError;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double v[9];
    if (size < sizeof v)
        return 0;
    std::memcpy(v, data, sizeof v);
    for (double x : v)
        if (HoldsMarkerPayload(x))
            return 0;

    // The design, its outputs starting as "not written".
    double C[5] = {v[0], v[1], v[2], v[3], v[4]};
    double out[4] = {kMarker, kMarker, kMarker, kMarker};
    const End design = Ends([&] {
        pitchap::TGearRatios g{out[0], out[1], out[2], out[3]};
        try {
            pitchap::DesignGearRatiosInto(pitchap::TCoefficients{C[0], C[1], C[2], C[3], C[4]}, g);
        } catch (...) {
            out[0] = g.mu, out[1] = g.iv, out[2] = g.nu, out[3] = g.Tnu;
            throw;
        }
        out[0] = g.mu, out[1] = g.iv, out[2] = g.nu, out[3] = g.Tnu;
    });
    int written = 0;
    while (written < 4 && !IsMarker(out[written]))
        ++written;
    for (int i = written; i < 4; ++i)
        if (!IsMarker(out[i]))
            Fail("design outputs written out of order");
    if (design == End::Normal && written != 4)
        Fail("design ended normally without all outputs");
    for (int i = 0; i < 5; ++i)
        if (std::bit_cast<std::uint64_t>(C[i]) != std::bit_cast<std::uint64_t>(v[i]))
            Fail("design changed an input");

    // The simulation on any gear ratios, the store marked "not written".
    static pitchap::TSampleArray Teta;
    for (int k = 1; k <= pitchap::TSampleArray::Count; ++k)
        Teta[k] = kMarker;
    const End simulation = Ends([&] {
        pitchap::SimulateStepResponse({{v[0], v[1], v[2], v[3], v[4]}, {v[5], v[6], v[7]}}, Teta);
    });
    if (Teta[1] != std::numbers::pi / 180.0)
        Fail("first sample is not pi/180");
    int k = 2;
    while (k <= pitchap::TSampleArray::Count && !IsMarker(Teta[k]))
        ++k;
    for (int j = k; j <= pitchap::TSampleArray::Count; ++j)
        if (!IsMarker(Teta[j]))
            Fail("samples written out of order");
    if (simulation == End::Normal && k != pitchap::TSampleArray::Count + 1)
        Fail("simulation ended normally without all samples");
    if (simulation == End::MathError && k > pitchap::TSampleArray::Count)
        Fail("simulation raised an error after the last sample");
    return 0;
}
