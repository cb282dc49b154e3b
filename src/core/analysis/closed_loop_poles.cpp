// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/closed_loop_poles.h"

#include "core/analysis/state_matrix.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>

namespace pitchap {

TClosedLoopPoles ClosedLoopPoles(const TLoopDesign& d) {
    const Eigen::EigenSolver<Eigen::Matrix4d> solver(StateMatrix(d), /*computeEigenvectors=*/false);
    const Eigen::Vector4cd lambda = solver.eigenvalues();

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
    result.stable = std::all_of(result.poles.begin(), result.poles.end(),
                                [](const TPole& p) { return p.re < 0.0; });
    return result;
}

} // namespace pitchap
