// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/stability_ranges.h"

#include "core/analysis/imaginary_axis.h"
#include "core/tuning/characteristic_polynomial.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pitchap {

namespace {

TPolynomial Derivative(const TPolynomial& p) {
    TPolynomial d;
    for (std::size_t k = 1; k < p.size(); ++k)
        d.push_back(static_cast<double>(k) * p[k]);
    return d;
}

// The real roots of a polynomial of degree 2 at most (none for a constant,
// the zero polynomial included).
std::vector<double> RealRoots(TPolynomial p) {
    while (!p.empty() && p.back() == 0.0)
        p.pop_back();
    if (p.size() == 2)
        return {-p[0] / p[1]};
    if (p.size() != 3)
        return {};
    const double a = p[2], b = p[1], c = p[0];
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return {};
    // The root of larger magnitude without cancellation, the other from the
    // product of the roots c / a.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    if (q == 0.0)
        return {0.0};
    return {q / a, c / q};
}

// A few Newton steps on f (its derivative from the polynomial df) from x;
// the point where |f| is least.
double Refine(const std::function<double(double)>& f, const TPolynomial& df, double x) {
    double best = x, best_value = std::fabs(f(x));
    for (int step = 0; step < 4 && best_value > 0.0; ++step) {
        const double slope = Evaluate(df, x);
        if (slope == 0.0 || !std::isfinite(slope))
            break;
        x -= f(x) / slope;
        const double value = std::fabs(f(x));
        if (!(value < best_value))
            break;
        best = x, best_value = value;
    }
    return best;
}

} // namespace

std::vector<TStabilityInterval> StabilityRanges(const TDesign& d, TGearRatio g) {
    const TAffineQuartic p = CharacteristicPolynomialIn(d, g);
    auto coefficients_at = [&](double value) {
        return CharacteristicPolynomial(WithGearRatio(d, g, value));
    };

    // Every value where a Hurwitz condition changes sign is among these.
    std::vector<double> candidates;
    TPolynomial a[4];
    for (std::size_t k = 0; k < 4; ++k) {
        a[k] = {p.at_zero[k], p.slope[k]};
        for (double root : RealRoots(a[k]))
            candidates.push_back(
                Refine([&, k](double x) { return coefficients_at(x)[k]; }, Derivative(a[k]), root));
    }
    const TPolynomial determinant =
        Plus(Plus(Multiply(Multiply(a[3], a[2]), a[1]), Multiply(a[1], a[1]), -1.0),
             Multiply(Multiply(a[3], a[3]), a[0]), -1.0);
    for (double root : RealRoots(determinant))
        candidates.push_back(
            Refine([&](double x) { return HurwitzDeterminant(coefficients_at(x)); },
                   Derivative(determinant), root));
    std::erase_if(candidates, [](double x) { return !std::isfinite(x); });
    for (double& x : candidates)
        x += 0.0; // -0 is 0
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    // The sign of each condition is constant between two candidates: one
    // test inside each piece.
    auto stable_at = [&](double x) { return HurwitzStable(coefficients_at(x)); };
    const double inf = INFINITY;
    std::vector<TStabilityInterval> ranges;
    auto add = [&](double from, double to, double probe) {
        if (!stable_at(probe))
            return;
        if (!ranges.empty() && ranges.back().to == from)
            ranges.back().to = to;
        else
            ranges.push_back({from, to});
    };
    if (candidates.empty()) {
        add(-inf, inf, 0.0);
        return ranges;
    }
    const double first = candidates.front(), last = candidates.back();
    add(-inf, first, first - std::max(1.0, std::fabs(first)));
    for (std::size_t i = 1; i < candidates.size(); ++i)
        add(candidates[i - 1], candidates[i], 0.5 * candidates[i - 1] + 0.5 * candidates[i]);
    add(last, inf, last + std::max(1.0, std::fabs(last)));
    return ranges;
}

bool WithinStabilityRanges(const std::vector<TStabilityInterval>& ranges, double value) {
    return std::any_of(ranges.begin(), ranges.end(), [value](const TStabilityInterval& r) {
        return r.from < value && value < r.to;
    });
}

std::vector<double> StabilityBoundaries(const std::vector<TStabilityInterval>& ranges) {
    std::vector<double> boundaries;
    for (const TStabilityInterval& r : ranges)
        for (double x : {r.from, r.to})
            if (std::isfinite(x) && (boundaries.empty() || boundaries.back() != x))
                boundaries.push_back(x);
    return boundaries;
}

} // namespace pitchap
