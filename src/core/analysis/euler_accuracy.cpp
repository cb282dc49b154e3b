// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/euler_accuracy.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace pitchap {

// An Euler step multiplies each mode by 1 + lambda*H, so the largest modulus over the four poles
// tells whether the run grows. For example, lambda = -1 with H = 0.01 gives 0.99.
double EulerGrowthFactor(const TClosedLoopPoles& poles, double H) {
    double growth = 0.0;
    for (const TPole& p : poles.poles) {
        const double factor = std::abs(1.0 + std::complex<double>(p.re, p.im) * H);
        // Poles that could not be computed give no factor.
        if (std::isnan(factor))
            return std::numeric_limits<double>::quiet_NaN();
        growth = std::max(growth, factor);
    }
    return growth;
}

double EulerMaxError(const TSampleArray& euler, const TSampleArray& exact) {
    double largest = 0.0;
    // The comparison starts at sample 2, as the analysis documents, and runs through the last
    // sample.
    for (int k = 2; k <= TSampleArray::Count; ++k) {
        const double difference = std::fabs(euler[k] - exact[k]);
        // A NaN difference makes the whole result NaN instead of being skipped by std::max.
        if (std::isnan(difference))
            return std::numeric_limits<double>::quiet_NaN();
        largest = std::max(largest, difference);
    }
    return largest;
}

} // namespace pitchap
