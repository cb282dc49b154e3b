// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/closed_loop_poles.h"

#include "core/analysis/hurwitz_stability.h"
#include "core/analysis/state_matrix.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace pitchap {

TClosedLoopPoles ClosedLoopPoles(const TDesign& d) {
    const Eigen::Matrix4d A = StateMatrix(d);
    // A matrix with an entry that is not a number (or infinite) has no
    // eigenvalues to speak of; the solver would still return some.
    Eigen::Vector4cd lambda = Eigen::Vector4cd::Constant(std::complex<double>(
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()));
    if (A.allFinite())
        lambda =
            Eigen::EigenSolver<Eigen::Matrix4d>(A, /*computeEigenvectors=*/false).eigenvalues();

    TClosedLoopPoles result;
    for (int i = 0; i < 4; ++i) {
        TPole& p = result.poles[static_cast<std::size_t>(i)];
        p.re = lambda[i].real();
        p.im = lambda[i].imag();
        p.wn_rad_s = std::abs(lambda[i]);
        p.zeta = -p.re / p.wn_rad_s;
    }
    // The solver returns a complex pair with the same real part in both.
    std::sort(result.poles.begin(), result.poles.end(), [](const TPole& a, const TPole& b) {
        return a.re != b.re ? a.re < b.re : a.im < b.im;
    });
    // A pole clearly right of the imaginary axis makes the loop unstable,
    // poles all clearly left of it make it stable. Where one lies within
    // the solver's rounding of the axis (about sqrt(eps) times the poles'
    // size where two of them meet), or could not be computed, the Hurwitz
    // test of the characteristic polynomial decides from the coefficients
    // themselves, as the stability ranges do.
    double size = 0.0;
    for (const TPole& p : result.poles)
        if (std::isfinite(p.wn_rad_s))
            size = std::max(size, p.wn_rad_s);
    const double rounding = std::sqrt(std::numeric_limits<double>::epsilon()) * size;
    bool left = true, right = false;
    for (const TPole& p : result.poles) {
        left = left && p.re < -rounding;
        right = right || p.re > rounding;
    }
    result.stable = !right && (left || HurwitzStable(d));
    return result;
}

} // namespace pitchap
