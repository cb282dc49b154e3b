// SPDX-License-Identifier: GPL-3.0-or-later
// The real roots of a real polynomial of low degree within an interval,
// without an eigenvalue solver: the roots of its derivative (found the same
// way) split the interval into pieces on which the polynomial is monotone,
// and a piece whose ends differ in sign holds exactly one root, found by
// Newton's method kept inside the bracket (bisection where a Newton step
// would leave it). A root where the polynomial only touches zero without
// changing sign is found only when the polynomial is exactly 0 there.
//
// The loop's polynomials in u = w^2 have degree 4 at most; a few hundred
// nanoseconds find all their positive roots, where a companion-matrix
// eigenvalue solver takes several microseconds.
#pragma once

#include <array>

namespace pitchap {

inline constexpr int kMaxRootDegree = 8;

// c[0] + c[1]*x + ... + c[degree]*x^degree (lowest power first).
struct TSmallPolynomial {
    std::array<double, kMaxRootDegree + 1> c{};
    int degree = 0;

    double operator()(double x) const;
    TSmallPolynomial Derivative() const;
    // Without leading zero coefficients.
    TSmallPolynomial Trimmed() const;
};

struct TRealRoots {
    std::array<double, kMaxRootDegree> x{};
    int count = 0; // in increasing order
};

// The roots x with lo < x < hi.
TRealRoots RealRootsBetween(const TSmallPolynomial& p, double lo, double hi);

// The roots x > 0 (within Cauchy's bound on the roots).
TRealRoots PositiveRealRoots(const TSmallPolynomial& p);

} // namespace pitchap
