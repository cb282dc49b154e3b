// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/polynomial_roots.h"

#include <unsupported/Eigen/Polynomials>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {

std::vector<std::complex<double>> PolynomialRoots(const TPolynomial& q) {
    // The eigenvalue solver does not converge on a companion matrix with an
    // infinite or NaN entry, and its eigenvalues are then left unset.
    if (!std::all_of(q.begin(), q.end(), [](double c) { return std::isfinite(c); }))
        return std::vector<std::complex<double>>(
            q.size() - 1,
            {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()});
    Eigen::Map<const Eigen::VectorXd> coefficients(q.data(), static_cast<Eigen::Index>(q.size()));
    Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(coefficients);
    const auto& roots = solver.roots();
    return std::vector<std::complex<double>>(roots.begin(), roots.end());
}

} // namespace pitchap
