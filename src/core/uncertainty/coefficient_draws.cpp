// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uncertainty/coefficient_draws.h"

namespace pitchap {

std::uint64_t SplitMix64Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

double UniformDraw(std::uint64_t seed, std::uint64_t i, int k) {
    constexpr std::uint64_t gamma = 0x9E3779B97F4A7C15u;
    // Each sample takes five consecutive counters: sample 0 uses 1 … 5, sample 1 uses 6 … 10.
    const std::uint64_t n = i * 5u + static_cast<std::uint64_t>(k) + 1u;
    const std::uint64_t z = SplitMix64Mix(seed + n * gamma);
    // Keeping 53 bits makes every value an exact double; the largest, (2^53 − 1) · 2^-53, stays
    // below 1.
    return static_cast<double>(z >> 11) * 0x1p-53;
}

void DrawCoefficients(const double nominal[5], double spread_percent, std::uint64_t seed,
                      std::uint64_t i, double out[5]) {
    const double spread = spread_percent / 100.0;
    for (int k = 0; k < 5; ++k) {
        const double u = UniformDraw(seed, i, k);
        // With spread 10 and u = 0.75, (1.5 − 1) · 0.1 + 1 = 1.05 times the nominal.
        out[k] = nominal[k] * ((((u * 2.0) - 1.0) * spread) + 1.0);
    }
}

} // namespace pitchap
