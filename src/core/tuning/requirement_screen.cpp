// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/requirement_screen.h"

#include "core/analysis/closed_loop_poles.h"
#include "core/analysis/hurwitz_stability.h"
#include "core/analysis/loop_margins.h"
#include "core/analysis/real_roots.h"
#include "core/tuning/robustness_peaks.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

namespace pitchap {

namespace {

// Every root of a real polynomial (lowest power first) in the open left
// half-plane, by Routh's array: every entry of its first column positive.
bool RouthStable(const TSmallPolynomial& p) {
    const int n = p.degree;
    if (!(p.c[static_cast<std::size_t>(n)] > 0.0))
        return false;
    // Rows of the array, highest power first: row 0 holds c[n], c[n-2], ...
    constexpr int kWidth = kMaxRootDegree / 2 + 2;
    std::array<double, kWidth> upper{}, lower{};
    for (int k = n, i = 0; k >= 0; k -= 2, ++i)
        upper[static_cast<std::size_t>(i)] = p.c[static_cast<std::size_t>(k)];
    for (int k = n - 1, i = 0; k >= 0; k -= 2, ++i)
        lower[static_cast<std::size_t>(i)] = p.c[static_cast<std::size_t>(k)];
    for (int row = 1; row <= n; ++row) {
        if (!(lower[0] > 0.0))
            return false;
        std::array<double, kWidth> next{};
        for (std::size_t i = 0; i + 1 < kWidth; ++i)
            next[i] = upper[i + 1] - upper[0] * lower[i + 1] / lower[0];
        upper = lower, lower = next;
    }
    return true;
}

// Stable, and every complex pole damped by at least zeta (0 <= zeta < 1).
bool StableAndDamped(const TDesign& d, double zeta) {
    const TQuartic a = CharacteristicPolynomial(d);
    if (zeta <= 0.0)
        return HurwitzStable(a);
    // p(e^(j*phi)*s) * p(e^(-j*phi)*s) = sum over k, l of
    // a_k*a_l*cos((k - l)*phi) * s^(k + l).
    const double phi = std::asin(zeta);
    const std::array<double, 5> c = {a[0], a[1], a[2], a[3], 1.0};
    std::array<double, 5> cosine;
    for (std::size_t k = 0; k < 5; ++k)
        cosine[k] = std::cos(static_cast<double>(k) * phi);
    TSmallPolynomial product;
    product.degree = 8;
    for (std::size_t k = 0; k < 5; ++k)
        for (std::size_t l = 0; l < 5; ++l)
            product.c[k + l] += c[k] * c[l] * cosine[k > l ? k - l : l - k];
    return RouthStable(product);
}

TSmallPolynomial Times(const TSmallPolynomial& a, const TSmallPolynomial& b) {
    TSmallPolynomial p;
    p.degree = a.degree + b.degree;
    for (int i = 0; i <= a.degree; ++i)
        for (int j = 0; j <= b.degree; ++j)
            p.c[static_cast<std::size_t>(i + j)] +=
                a.c[static_cast<std::size_t>(i)] * b.c[static_cast<std::size_t>(j)];
    return p;
}

// a + factor * b.
TSmallPolynomial Plus(TSmallPolynomial a, const TSmallPolynomial& b, double factor) {
    a.degree = std::max(a.degree, b.degree);
    for (int k = 0; k <= b.degree; ++k)
        a.c[static_cast<std::size_t>(k)] += factor * b.c[static_cast<std::size_t>(k)];
    return a;
}

// A polynomial in s at s = j*w, as two polynomials in u = w^2:
// p(j*w) = re(u) + j*w*im(u) (imaginary_axis.h).
struct TOnAxis {
    TSmallPolynomial re, im;

    // |p(j*w)|^2 = re^2 + u*im^2.
    TSmallPolynomial SquaredMagnitude() const {
        TSmallPolynomial u_im2 = Times(im, im);
        for (int k = u_im2.degree; k >= 0; --k)
            u_im2.c[static_cast<std::size_t>(k + 1)] = u_im2.c[static_cast<std::size_t>(k)];
        u_im2.c[0] = 0.0, ++u_im2.degree;
        return Plus(Times(re, re), u_im2, 1.0);
    }
    std::complex<double> At(double w) const { return {re(w * w), w * im(w * w)}; }
};

// The loop transfer function's numerator and denominator on the axis:
// N = C3*(s + C4)*(mu*s^2 + iv*s + nu), D = s^2*(s^2 + b1*s + b0).
struct TLoopOnAxis {
    TOnAxis N, D;
};

TLoopOnAxis LoopOnAxis(const TDesign& d) {
    // N's coefficients as LoopTransfer forms them.
    const double a0 = d.C3 * d.C4, a1 = d.C3;
    const double n0 = a0 * d.nu, n1 = a0 * d.iv + a1 * d.nu, n2 = a0 * d.mu + a1 * d.iv,
                 n3 = a1 * d.mu;
    const double b0 = d.C1 * d.C4 + d.C2, b1 = d.C1 + d.C4 + d.C5;
    TLoopOnAxis L;
    L.N.re = {{n0, -n2}, 1};
    L.N.im = {{n1, -n3}, 1};
    L.D.re = {{0.0, -b0, 1.0}, 2};
    L.D.im = {{0.0, -b1}, 1};
    return L;
}

// Positive roots u of q, as frequencies w = sqrt(u).
TRealRoots PositiveFrequencies(const TSmallPolynomial& q) {
    TRealRoots roots = PositiveRealRoots(q);
    for (int i = 0; i < roots.count; ++i)
        roots.x[static_cast<std::size_t>(i)] = std::sqrt(roots.x[static_cast<std::size_t>(i)]);
    return roots;
}

bool MarginsMet(const TLoopOnAxis& L, const TDesignRequirements& r) {
    const TRealRoots gain =
        PositiveFrequencies(Plus(L.N.SquaredMagnitude(), L.D.SquaredMagnitude(), -1.0));
    const TRealRoots phase =
        PositiveFrequencies(Plus(Times(L.N.im, L.D.re), Times(L.N.re, L.D.im), -1.0));
    const TLoopMargins m = MarginsAtCrossovers(
        gain.x.data(), gain.count, phase.x.data(), phase.count,
        [&](double w) { return L.N.At(w) / L.D.At(w); }, true);
    // As CheckRequirements takes them: an absent figure fails.
    return m.phase_margin_deg && *m.phase_margin_deg >= r.phase_margin_deg_min &&
           m.delay_margin_s && *m.delay_margin_s >= r.delay_margin_s_min &&
           m.gain_margin_db >= r.gain_margin_db_min;
}

// |S| <= M at every frequency: |D + N|^2 - |D|^2 / M^2 >= 0 for u > 0. At
// u = 0 it is |N(0)|^2 >= 0 (D has s^2 as a factor) and its leading
// coefficient 1 - 1/M^2 is positive, so it is negative somewhere only
// between two of its positive roots.
bool SensitivityMet(const TLoopOnAxis& L, double M) {
    const TOnAxis closed{Plus(L.D.re, L.N.re, 1.0), Plus(L.D.im, L.N.im, 1.0)};
    return PositiveRealRoots(
               Plus(closed.SquaredMagnitude(), L.D.SquaredMagnitude(), -1.0 / (M * M)))
               .count == 0;
}

} // namespace

bool MeetsLoopRequirements(const TDesign& d, const TDesignRequirements& r) {
    // Outside the screen's ranges (damping of 1 or more, Ms of 1 or less,
    // NaN limits): the figures themselves.
    if (!(r.damping_ratio_min < 1.0) || !(r.sensitivity_peak_max > 1.0)) {
        const TClosedLoopPoles poles = ClosedLoopPoles(d);
        const auto checks = CheckRequirements(
            TStepMetrics{}, 0.0, poles, ComputeLoopMargins(d, poles.stable), RobustnessPeaks(d), r);
        const TRequirement on_the_loop[] = {TRequirement::Damping, TRequirement::PhaseMargin,
                                            TRequirement::GainMargin, TRequirement::DelayMargin,
                                            TRequirement::SensitivityPeak};
        return poles.stable &&
               std::all_of(std::begin(on_the_loop), std::end(on_the_loop),
                           [&](TRequirement q) { return checks[static_cast<std::size_t>(q)].met; });
    }
    if (!StableAndDamped(d, r.damping_ratio_min))
        return false;
    const TLoopOnAxis L = LoopOnAxis(d);
    return MarginsMet(L, r) &&
           (std::isinf(r.sensitivity_peak_max) || SensitivityMet(L, r.sensitivity_peak_max));
}

} // namespace pitchap
