// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/robustness_peaks.h"

#include "core/analysis/closed_loop_poles.h"
#include "core/analysis/imaginary_axis.h"
#include "core/analysis/polynomial_roots.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace pitchap {

namespace {

// The numerator of d/du (a / b): a' b - a b'. Each product enters with the
// factor (i - j), so that the leading terms of two polynomials of the same
// degree cancel exactly instead of leaving a rounding error behind.
TPolynomial StationaryNumerator(const TPolynomial& a, const TPolynomial& b) {
    if (a.size() + b.size() < 3)
        return {};
    TPolynomial q(a.size() + b.size() - 2, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            if (i != j && i + j >= 1)
                q[i + j - 1] += (static_cast<double>(i) - static_cast<double>(j)) * a[i] * b[j];
    return q;
}

// The roots u > 0 of q, each refined by Newton's method on q; roots with a
// small imaginary part are taken too (a spurious one costs only a value).
std::vector<double> PositiveRoots(TPolynomial q) {
    while (!q.empty() && q.back() == 0.0)
        q.pop_back();
    while (!q.empty() && q.front() == 0.0)
        q.erase(q.begin());
    std::vector<double> roots;
    if (q.size() < 2)
        return roots;
    TPolynomial dq;
    for (std::size_t k = 1; k < q.size(); ++k)
        dq.push_back(static_cast<double>(k) * q[k]);
    for (const std::complex<double>& root : PolynomialRoots(q)) {
        if (!(root.real() > 0.0) || std::fabs(root.imag()) > 1e-3 * std::abs(root))
            continue;
        double u = root.real(), residual = std::fabs(Evaluate(q, u));
        for (int step = 0; step < 4 && residual > 0.0; ++step) {
            const double next = u - Evaluate(q, u) / Evaluate(dq, u);
            const double r = std::fabs(Evaluate(q, next));
            if (!(next > 0.0) || !(r < residual))
                break;
            u = next, residual = r;
        }
        roots.push_back(u);
    }
    return roots;
}

// |top(jw)| / |bottom(jw)|.
struct TMagnitudeRatio {
    TPolynomial top, bottom;
    double operator()(double w) const {
        const std::complex<double> s(0.0, w);
        return std::abs(Evaluate(top, s)) / std::abs(Evaluate(bottom, s));
    }
};

struct TPeak {
    double value = 0, omega = 0;
};

// The largest of f on [a, b] near a maximum inside, by golden sections in
// log w.
TPeak GoldenMaximum(const TMagnitudeRatio& f, double a, double b) {
    const double r = (std::sqrt(5.0) - 1.0) / 2.0;
    double x0 = std::log(a), x3 = std::log(b);
    double x1 = x3 - r * (x3 - x0), x2 = x0 + r * (x3 - x0);
    double f1 = f(std::exp(x1)), f2 = f(std::exp(x2));
    for (int i = 0; i < 100 && x3 - x0 > 1e-15 * std::max(1.0, std::fabs(x0)); ++i) {
        if (f1 > f2) {
            x3 = x2, x2 = x1, f2 = f1;
            x1 = x3 - r * (x3 - x0), f1 = f(std::exp(x1));
        } else {
            x0 = x1, x1 = x2, f1 = f2;
            x2 = x0 + r * (x3 - x0), f2 = f(std::exp(x2));
        }
    }
    return f1 > f2 ? TPeak{f1, std::exp(x1)} : TPeak{f2, std::exp(x2)};
}

// The largest value of f at w > 0 (none: value 0), from the stationary
// points of f^2 = |top|^2 / |bottom|^2, checked against the squares of f
// swept over the frequencies sweep.
TPeak InteriorPeak(const TMagnitudeRatio& f, const std::vector<double>& sweep,
                   const std::vector<double>& swept_squares) {
    const TPolynomial top2 = SquaredMagnitude(OnImaginaryAxis(f.top));
    const TPolynomial bottom2 = SquaredMagnitude(OnImaginaryAxis(f.bottom));
    TPeak best;
    for (double u : PositiveRoots(StationaryNumerator(top2, bottom2))) {
        const double w = std::sqrt(u), value = f(w);
        if (value > best.value)
            best = {value, w};
    }
    for (std::size_t k = 1; k + 1 < sweep.size(); ++k) {
        const double square = swept_squares[k];
        if (square > best.value * best.value * (1.0 + 1e-12) && square >= swept_squares[k - 1] &&
            square >= swept_squares[k + 1]) {
            const TPeak refined = GoldenMaximum(f, sweep[k - 1], sweep[k + 1]);
            const double value = f(sweep[k]);
            best = refined.value > value ? refined : TPeak{value, sweep[k]};
        }
    }
    return best;
}

// |S|^2, |T|^2 and |S - T|^2 over the frequencies, from one evaluation of
// L's numerator N and denominator D at each: D / (D + N), N / (D + N),
// (D - N) / (D + N).
struct TSweptSquares {
    std::vector<double> s, t, st;
};

TSweptSquares SweepSquares(const TLoopTransfer& L, const std::vector<double>& sweep) {
    TSweptSquares squares;
    for (double w : sweep) {
        const std::complex<double> x(0.0, w);
        const std::complex<double> n = Evaluate(L.numerator, x), d = Evaluate(L.denominator, x);
        const double closed = std::norm(d + n);
        squares.s.push_back(std::norm(d) / closed);
        squares.t.push_back(std::norm(n) / closed);
        squares.st.push_back(std::norm(d - n) / closed);
    }
    return squares;
}

// Frequencies spaced evenly in log w, from a hundredth of the smallest
// magnitude of the closed loop's poles and the loop's zeros to a hundred
// times the largest.
std::vector<double> SweepFrequencies(const TDesign& d, const TClosedLoopPoles& poles) {
    double low = std::numeric_limits<double>::infinity(), high = 0.0;
    auto take = [&](double magnitude) {
        if (magnitude > 0.0 && std::isfinite(magnitude))
            low = std::min(low, magnitude), high = std::max(high, magnitude);
    };
    for (const TPole& p : poles.poles)
        take(p.wn_rad_s);
    take(std::fabs(d.C4));
    // The zeros of mu*s^2 + iv*s + nu.
    if (d.mu != 0.0)
        take(std::sqrt(std::fabs(d.nu / d.mu)));
    if (d.iv != 0.0)
        take(std::fabs(d.nu / d.iv)), take(std::fabs(d.iv / d.mu));
    if (!(high > 0.0))
        return {};
    const double from = std::log10(low) - 2.0, to = std::log10(high) + 2.0;
    const int count = static_cast<int>(std::ceil((to - from) * 40.0)) + 1;
    std::vector<double> sweep;
    for (int k = 0; k < count; ++k)
        sweep.push_back(std::pow(10.0, from + (to - from) * k / (count - 1)));
    return sweep;
}

} // namespace

std::optional<TRobustnessPeaks> RobustnessPeaks(const TDesign& d) {
    // Stable as the analysis decides it (ClosedLoopPoles).
    const TClosedLoopPoles poles = ClosedLoopPoles(d);
    if (!poles.stable)
        return std::nullopt;
    const TLoopTransfer L = LoopTransfer(d);
    // No peak of a loop whose transfer function overflows can be found.
    if (!Evaluable(L))
        return std::nullopt;
    const TPolynomial closed = Plus(L.denominator, L.numerator, 1.0);
    const TPolynomial difference = Plus(L.denominator, L.numerator, -1.0);
    const std::vector<double> sweep = SweepFrequencies(d, poles);
    const TSweptSquares squares = SweepSquares(L, sweep);
    const double inf = std::numeric_limits<double>::infinity();

    TRobustnessPeaks r;
    const TPeak s = InteriorPeak({L.denominator, closed}, sweep, squares.s);
    if (s.value > 1.0)
        r.sensitivity_peak = s.value, r.sensitivity_peak_rad_s = s.omega;
    else
        r.sensitivity_peak = 1.0, r.sensitivity_peak_rad_s = inf;
    const TPeak t = InteriorPeak({L.numerator, closed}, sweep, squares.t);
    if (t.value > 1.0)
        r.complementary_peak = t.value, r.complementary_peak_rad_s = t.omega;
    else
        r.complementary_peak = 1.0, r.complementary_peak_rad_s = 0.0;
    const TPeak st = InteriorPeak({difference, closed}, sweep, squares.st);
    r.disk_margin = 2.0 / std::max(1.0, st.value);
    r.disk_gain_margin_db = r.disk_margin >= 2.0
                                ? inf
                                : 20.0 * std::log10((2.0 + r.disk_margin) / (2.0 - r.disk_margin));
    r.disk_phase_margin_deg = 2.0 * std::atan(r.disk_margin / 2.0) * 180.0 / std::numbers::pi;
    return r;
}

} // namespace pitchap
