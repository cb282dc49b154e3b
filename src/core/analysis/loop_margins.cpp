// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/loop_margins.h"

#include <unsupported/Eigen/Polynomials>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace pitchap {

namespace {

// On the imaginary axis a real polynomial p(j*w) = R(w) + j*I(w), where R
// holds the even powers and I the odd ones. Both are kept as polynomials in
// u = w^2: R(w) = Re(u), I(w) = w * Im(u).
struct TAxisParts {
    TPolynomial re, im;
};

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

TPolynomial Plus(TPolynomial a, const TPolynomial& b, double b_factor) {
    if (a.size() < b.size())
        a.resize(b.size(), 0.0);
    for (std::size_t i = 0; i < b.size(); ++i)
        a[i] += b_factor * b[i];
    return a;
}

// The frequencies w > 0 with q(w^2) = 0, q a polynomial in u = w^2.
std::vector<double> PositiveFrequencyRoots(TPolynomial q) {
    while (!q.empty() && q.back() == 0.0)
        q.pop_back();
    // Roots at u = 0 are no frequencies w > 0: divide them out (the s^2 of
    // the denominator gives exact zeros here), or rounding would turn them
    // into tiny spurious ones.
    while (!q.empty() && q.front() == 0.0)
        q.erase(q.begin());
    std::vector<double> omegas;
    if (q.size() < 2)
        return omegas; // a constant has no roots worth reporting
    Eigen::Map<const Eigen::VectorXd> coefficients(q.data(), static_cast<Eigen::Index>(q.size()));
    Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(coefficients);
    for (const std::complex<double>& u : solver.roots()) {
        // A real root comes back with an imaginary part of rounding size.
        if (!(u.real() > 0.0) || std::fabs(u.imag()) > 1e-8 * std::abs(u))
            continue;
        omegas.push_back(std::sqrt(u.real()));
    }
    return omegas;
}

double DegreesOf(std::complex<double> z) {
    return std::arg(z) * 180.0 / std::numbers::pi;
}

} // namespace

TLoopMargins ComputeLoopMargins(const TLoopDesign& d) {
    const TLoopTransfer L = LoopTransfer(d);
    const TAxisParts N = OnImaginaryAxis(L.numerator);
    const TAxisParts D = OnImaginaryAxis(L.denominator);
    const TPolynomial u{0.0, 1.0};

    TLoopMargins m;
    m.gain_margin_db = std::numeric_limits<double>::infinity();

    // Gain crossovers: |N(jw)|^2 - |D(jw)|^2 = 0, with |p|^2 = Re^2 + u*Im^2.
    const TPolynomial n2 = Plus(Multiply(N.re, N.re), Multiply(u, Multiply(N.im, N.im)), 1.0);
    const TPolynomial d2 = Plus(Multiply(D.re, D.re), Multiply(u, Multiply(D.im, D.im)), 1.0);
    for (double w : PositiveFrequencyRoots(Plus(n2, d2, -1.0))) {
        const std::complex<double> value = LoopFrequencyResponse(L, w);
        double margin = 180.0 + DegreesOf(value);
        if (margin > 180.0)
            margin -= 360.0;
        if (!m.phase_margin_deg || std::fabs(margin) < std::fabs(*m.phase_margin_deg)) {
            m.phase_margin_deg = margin;
            m.gain_crossover_rad_s = w;
        }
    }
    if (m.phase_margin_deg && *m.phase_margin_deg > 0.0)
        m.delay_margin_s = *m.phase_margin_deg * std::numbers::pi / 180.0 / *m.gain_crossover_rad_s;

    // Phase crossovers: Im(N * conj(D)) = w * (N.im * D.re - N.re * D.im) = 0
    // with Re(N * conj(D)) < 0 (L real and negative).
    const TPolynomial cross = Plus(Multiply(N.im, D.re), Multiply(N.re, D.im), -1.0);
    for (double w : PositiveFrequencyRoots(cross)) {
        const std::complex<double> value = LoopFrequencyResponse(L, w);
        if (!(value.real() < 0.0) || !std::isfinite(value.real()))
            continue;
        const double margin = -20.0 * std::log10(std::abs(value));
        if (!m.phase_crossover_rad_s || std::fabs(margin) < std::fabs(m.gain_margin_db)) {
            m.gain_margin_db = margin;
            m.phase_crossover_rad_s = w;
        }
    }
    return m;
}

std::vector<TBodePoint> BodeDiagram(const TLoopDesign& d, double omega_from, double omega_to,
                                    int count) {
    const TLoopTransfer L = LoopTransfer(d);
    std::vector<TBodePoint> points;
    points.reserve(static_cast<std::size_t>(count));
    const double log_from = std::log10(omega_from);
    const double log_step = (std::log10(omega_to) - log_from) / (count - 1);
    for (int i = 0; i < count; ++i) {
        TBodePoint p;
        p.omega_rad_s = i == count - 1 ? omega_to : std::pow(10.0, log_from + i * log_step);
        const std::complex<double> value = LoopFrequencyResponse(L, p.omega_rad_s);
        p.magnitude_db = 20.0 * std::log10(std::abs(value));
        p.phase_deg = DegreesOf(value);
        if (!points.empty()) {
            const double previous = points.back().phase_deg;
            p.phase_deg += 360.0 * std::round((previous - p.phase_deg) / 360.0);
        }
        points.push_back(p);
    }
    return points;
}

} // namespace pitchap
