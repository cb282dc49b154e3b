// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/polynomial_roots.h"

#include <unsupported/Eigen/Polynomials>

namespace pitchap {

std::vector<std::complex<double>> PolynomialRoots(const TPolynomial& q) {
    Eigen::Map<const Eigen::VectorXd> coefficients(q.data(), static_cast<Eigen::Index>(q.size()));
    Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(coefficients);
    const auto& roots = solver.roots();
    return std::vector<std::complex<double>>(roots.begin(), roots.end());
}

} // namespace pitchap
