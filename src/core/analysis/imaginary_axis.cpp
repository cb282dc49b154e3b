// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/imaginary_axis.h"

#include "core/analysis/polynomial_roots.h"

#include <cmath>
#include <complex>

namespace pitchap {

TAxisParts OnImaginaryAxis(const TPolynomial& p) {
    TAxisParts parts;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const double sign = (k / 2) % 2 == 0 ? 1.0 : -1.0; // j^k = sign * (1 or j)
        TPolynomial& target = k % 2 == 0 ? parts.re : parts.im;
        if (target.size() <= k / 2)
            target.resize(k / 2 + 1, 0.0);
        target[k / 2] = sign * p[k];
    }
    return parts;
}

TPolynomial SquaredMagnitude(const TAxisParts& p) {
    return Plus(Multiply(p.re, p.re), Multiply({0.0, 1.0}, Multiply(p.im, p.im)), 1.0);
}

TPolynomial Plus(TPolynomial a, const TPolynomial& b, double b_factor) {
    if (a.size() < b.size())
        a.resize(b.size(), 0.0);
    for (std::size_t i = 0; i < b.size(); ++i)
        a[i] += b_factor * b[i];
    return a;
}

std::vector<double> PositiveFrequencyRoots(TPolynomial q) {
    while (!q.empty() && q.back() == 0.0)
        q.pop_back();
    // Roots at u = 0 are no frequencies w > 0: divide them out (the s^2 of
    // the loop's denominator gives exact zeros here), or rounding would turn
    // them into tiny spurious ones.
    while (!q.empty() && q.front() == 0.0)
        q.erase(q.begin());
    std::vector<double> omegas;
    if (q.size() < 2)
        return omegas; // a constant has no roots worth reporting
    for (const std::complex<double>& u : PolynomialRoots(q)) {
        // A real root comes back with an imaginary part of rounding size.
        if (!(u.real() > 0.0) || std::fabs(u.imag()) > 1e-8 * std::abs(u))
            continue;
        omegas.push_back(std::sqrt(u.real()));
    }
    return omegas;
}

} // namespace pitchap
