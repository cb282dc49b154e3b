// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/sensitivity_estimate.h"

#include <cmath>
#include <complex>

namespace pitchap {

// k = 0 gives 10^-2 = 0.01 rad/s, k = 24 gives 1 rad/s, and k = 96 gives 10^2 = 100 rad/s.
double SensitivityPeakEstimate(const TDesign& d) {
    const TLoopTransfer L = LoopTransfer(d);
    double peak = 1.0;
    constexpr int kPerDecade = 24, kCount = 4 * kPerDecade + 1;
    for (int k = 0; k < kCount; ++k) {
        const double w = std::pow(10.0, -2.0 + static_cast<double>(k) / kPerDecade);
        const std::complex<double> s(0.0, w);
        const std::complex<double> den = Evaluate(L.denominator, s);
        // With L = num / den, S = 1 / (1 + L) = den / (den + num), so only the magnitudes of two
        // polynomial evaluations are needed.
        const double S = std::abs(den) / std::abs(den + Evaluate(L.numerator, s));
        if (S > peak)
            peak = S;
    }
    return peak;
}

} // namespace pitchap
