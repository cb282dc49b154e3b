// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/closed_loop_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pitchap {

// A single NaN or infinite coefficient in either polynomial makes the whole transfer
// non-evaluable.
bool Evaluable(const TLoopTransfer& L) {
    const auto finite = [](const TPolynomial& p) {
        return std::all_of(p.begin(), p.end(), [](double c) { return std::isfinite(c); });
    };
    return finite(L.numerator) && finite(L.denominator);
}

// The result has degree deg a + deg b. For example, {1, 2} times {3, 1} gives p[0] = 3, p[1] = 1*1
// + 2*3 = 7 and p[2] = 2*1 = 2, so {3, 7, 2}.
TPolynomial Multiply(const TPolynomial& a, const TPolynomial& b) {
    if (a.empty() || b.empty())
        return {};
    TPolynomial p(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            p[i + j] += a[i] * b[j];
    return p;
}

TLoopTransfer LoopTransfer(const TDesign& d) {
    TLoopTransfer L;
    // {C3*C4, C3} is C3*(s + C4) and {nu, iv, mu} is mu*s^2 + iv*s + nu, both lowest power first.
    L.numerator = Multiply({d.C3 * d.C4, d.C3}, {d.nu, d.iv, d.mu});
    // The two leading zeros are the s^2 factor of the denominator.
    L.denominator = {0.0, 0.0, d.C1 * d.C4 + d.C2, d.C1 + d.C4 + d.C5, 1.0};
    return L;
}

// Horner's scheme from the highest coefficient down; an empty polynomial evaluates to 0.
std::complex<double> Evaluate(const TPolynomial& p, std::complex<double> s) {
    std::complex<double> value = 0.0;
    for (auto c = p.rbegin(); c != p.rend(); ++c)
        value = value * s + *c;
    return value;
}

double Evaluate(const TPolynomial& p, double x) {
    double value = 0.0;
    for (auto c = p.rbegin(); c != p.rend(); ++c)
        value = value * x + *c;
    return value;
}

std::complex<double> LoopFrequencyResponse(const TLoopTransfer& L, double omega_rad_s) {
    const std::complex<double> s(0.0, omega_rad_s);
    // At omega = 0 the denominator is 0 because of its s^2 factor.
    return Evaluate(L.numerator, s) / Evaluate(L.denominator, s);
}

} // namespace pitchap
