// SPDX-License-Identifier: GPL-3.0-or-later
// The random coefficients of Monte Carlo sample i: each of C1 … C5 drawn
// independently and uniformly within ± spread percent of its nominal value.
//
// The draws depend on (seed, i) only, never on the order in which samples are
// run, so any split of the samples over threads or machines gives the same
// numbers. Draw k (0 … 4, for C1 … C5) of sample i is output number 5i + k + 1
// of SplitMix64 started from state seed: z = Mix(seed + (5i + k + 1) * γ) with
// γ = 0x9E3779B97F4A7C15, all arithmetic modulo 2^64. Its upper 53 bits give
// u = (z >> 11) * 2^-53, uniform on [0, 1), and the coefficient is
//     C = nominal * ((((u * 2) - 1) * (spread / 100)) + 1),
// each operation one IEEE double operation (u * 2 and (u * 2) - 1 are exact).
#pragma once

#include <cstdint>

namespace pitchap {

// SplitMix64's output function (Steele, Lea, Flood 2014; the finaliser of
// Java's SplittableRandom).
std::uint64_t SplitMix64Mix(std::uint64_t z);

// u of draw k of sample i, in [0, 1).
double UniformDraw(std::uint64_t seed, std::uint64_t i, int k);

// The five coefficients of sample i.
void DrawCoefficients(const double nominal[5], double spread_percent, std::uint64_t seed,
                      std::uint64_t i, double out[5]);

} // namespace pitchap
