// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/real_roots.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {

double TSmallPolynomial::operator()(double x) const {
    double value = c[static_cast<std::size_t>(degree)];
    for (int k = degree - 1; k >= 0; --k)
        value = value * x + c[static_cast<std::size_t>(k)];
    return value;
}

TSmallPolynomial TSmallPolynomial::Derivative() const {
    TSmallPolynomial d;
    d.degree = std::max(0, degree - 1);
    for (int k = 1; k <= degree; ++k)
        d.c[static_cast<std::size_t>(k - 1)] =
            static_cast<double>(k) * c[static_cast<std::size_t>(k)];
    return d;
}

TSmallPolynomial TSmallPolynomial::Trimmed() const {
    TSmallPolynomial t = *this;
    while (t.degree > 0 && t.c[static_cast<std::size_t>(t.degree)] == 0.0)
        --t.degree;
    return t;
}

namespace {

// The one root of p in (a, b), where p(a), p(b) have opposite signs
// (neither 0) and p changes sign nowhere else in between.
double BracketedRoot(const TSmallPolynomial& p, const TSmallPolynomial& dp, double a, double b,
                     double pa) {
    const bool rising = pa < 0.0; // p < 0 left of the root
    double x = a + (b - a) / 2.0;
    for (int i = 0; i < 200; ++i) {
        const double v = p(x);
        if (v == 0.0)
            return x;
        if ((v < 0.0) == rising)
            a = x;
        else
            b = x;
        const double slope = dp(x);
        double next = x - v / slope;
        if (!(next > a && next < b))
            next = a + (b - a) / 2.0;
        if (next == x || !(a < b))
            return x;
        // Converged: the step is at the rounding level of x.
        if (std::fabs(next - x) <= 4.0 * std::numeric_limits<double>::epsilon() * std::fabs(x))
            return next;
        x = next;
    }
    return x;
}

} // namespace

TRealRoots RealRootsBetween(const TSmallPolynomial& q, double lo, double hi) {
    const TSmallPolynomial p = q.Trimmed();
    TRealRoots roots;
    if (p.degree == 0 || !(lo < hi))
        return roots;
    if (p.degree == 1) {
        const double x = -p.c[0] / p.c[1];
        if (x > lo && x < hi)
            roots.x[0] = x, roots.count = 1;
        return roots;
    }
    const TSmallPolynomial dp = p.Derivative();
    const TRealRoots turns = RealRootsBetween(dp, lo, hi);
    // The pieces [lo, t1], [t1, t2], ..., [tk, hi].
    double a = lo, pa = p(lo);
    for (int i = 0; i <= turns.count; ++i) {
        const double b = i < turns.count ? turns.x[static_cast<std::size_t>(i)] : hi;
        const double pb = p(b);
        if (pa != 0.0 && pb != 0.0 && (pa < 0.0) != (pb < 0.0))
            roots.x[static_cast<std::size_t>(roots.count++)] = BracketedRoot(p, dp, a, b, pa);
        else if (pb == 0.0 && i < turns.count)
            roots.x[static_cast<std::size_t>(roots.count++)] = b;
        a = b, pa = pb;
    }
    return roots;
}

TRealRoots PositiveRealRoots(const TSmallPolynomial& q) {
    TSmallPolynomial p = q.Trimmed();
    // Roots at 0 divided out: they are not positive.
    int zeros = 0;
    while (zeros < p.degree && p.c[static_cast<std::size_t>(zeros)] == 0.0)
        ++zeros;
    if (zeros > 0) {
        for (int k = zeros; k <= p.degree; ++k)
            p.c[static_cast<std::size_t>(k - zeros)] = p.c[static_cast<std::size_t>(k)];
        p.degree -= zeros;
    }
    if (p.degree == 0)
        return {};
    // Descartes: no more positive roots than sign changes among the
    // coefficients, and as many as that or fewer by an even number.
    int changes = 0;
    double last = p.c[0];
    for (int k = 1; k <= p.degree; ++k) {
        const double c = p.c[static_cast<std::size_t>(k)];
        if (c != 0.0) {
            changes += (c < 0.0) != (last < 0.0);
            last = c;
        }
    }
    if (changes == 0)
        return {};
    // Cauchy: every root has |x| < 1 + max |c_k / c_n|.
    double bound = 0.0;
    const double lead = p.c[static_cast<std::size_t>(p.degree)];
    for (int k = 0; k < p.degree; ++k)
        bound = std::max(bound, std::fabs(p.c[static_cast<std::size_t>(k)] / lead));
    if (!std::isfinite(bound))
        return {};
    // The bound itself may round below a root: widen it.
    const double hi = 2.0 * (1.0 + bound);
    if (changes == 1) {
        // Exactly one, and p(0) = c[0] and p(hi) differ in sign.
        TRealRoots one;
        one.x[0] = BracketedRoot(p, p.Derivative(), 0.0, hi, p.c[0]);
        one.count = 1;
        return one;
    }
    return RealRootsBetween(p, 0.0, hi);
}

} // namespace pitchap
