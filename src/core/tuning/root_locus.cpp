// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/root_locus.h"

#include "core/analysis/hurwitz_stability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace pitchap {

namespace {

TLocusPoint PointAt(const TDesign& d, TGearRatio ratio, double value,
                    const std::vector<TStabilityInterval>& ranges) {
    TLocusPoint p;
    p.value = value;
    p.poles = ClosedLoopPoles(WithGearRatio(d, ratio, value));
    p.stable = WithinStabilityRanges(ranges, value);
    return p;
}

// How far the poles move from one point to the other, each pole's move
// measured against its distance from the origin (plus scale, so that poles
// at the origin count finitely): the largest over the poles of the same
// rank. A swap in rank, where poles meet, counts as a large move, so that
// the meeting gets points too.
double Movement(const TLocusPoint& a, const TLocusPoint& b, double scale) {
    double largest = 0.0;
    for (std::size_t i = 0; i < a.poles.poles.size(); ++i) {
        const TPole& p = a.poles.poles[i];
        const TPole& q = b.poles.poles[i];
        const double move =
            std::hypot(p.re - q.re, p.im - q.im) / (0.5 * p.wn_rad_s + 0.5 * q.wn_rad_s + scale);
        if (move > largest) // a NaN pole counts as no move
            largest = move;
    }
    return largest;
}

using TRoots = std::array<std::complex<double>, 4>;

// Aberth-Ehrlich iterations on s^4 + a3 s^3 + a2 s^2 + a1 s + a0 from the
// roots z nearby; true when every correction has shrunk to rounding size.
bool Aberth(const TQuartic& a, double scale, TRoots& z) {
    for (int iteration = 0; iteration < 40; ++iteration) {
        bool settled = true;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::complex<double> x = z[i];
            const std::complex<double> p = (((x + a[3]) * x + a[2]) * x + a[1]) * x + a[0];
            const std::complex<double> dp = ((4.0 * x + 3.0 * a[3]) * x + 2.0 * a[2]) * x + a[1];
            if (p == 0.0)
                continue;
            const std::complex<double> ratio = p / dp;
            std::complex<double> sum = 0.0;
            for (std::size_t j = 0; j < 4; ++j)
                if (j != i)
                    sum += 1.0 / (x - z[j]);
            const std::complex<double> w = ratio / (1.0 - ratio * sum);
            z[i] = x - w;
            if (!(std::abs(w) <= 1e-14 * (std::abs(z[i]) + scale)))
                settled = false;
        }
        if (settled)
            return true;
    }
    return false;
}

// The roots as poles of a real polynomial: real ones with no imaginary
// part, complex ones in exact conjugate pairs, sorted as ClosedLoopPoles
// sorts them; false when they cannot be paired.
bool AsPoles(TRoots z, double scale, TClosedLoopPoles& poles) {
    std::vector<std::size_t> upper, lower;
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::fabs(z[i].imag()) <= 1e-9 * (std::abs(z[i]) + scale))
            z[i].imag(0.0);
        else
            (z[i].imag() > 0.0 ? upper : lower).push_back(i);
    }
    if (upper.size() != lower.size())
        return false;
    if (upper.size() == 2 && std::abs(z[upper[0]] - std::conj(z[lower[0]])) >
                                 std::abs(z[upper[0]] - std::conj(z[lower[1]])))
        std::swap(lower[0], lower[1]);
    for (std::size_t k = 0; k < upper.size(); ++k) {
        const std::complex<double> u = z[upper[k]], l = z[lower[k]];
        const double re = 0.5 * u.real() + 0.5 * l.real(), im = 0.5 * u.imag() - 0.5 * l.imag();
        z[upper[k]] = {re, im};
        z[lower[k]] = {re, -im};
    }
    for (std::size_t i = 0; i < 4; ++i) {
        TPole& p = poles.poles[i];
        p.re = z[i].real();
        p.im = z[i].imag();
        p.wn_rad_s = std::abs(z[i]);
        p.zeta = -p.re / p.wn_rad_s;
    }
    std::sort(poles.poles.begin(), poles.poles.end(), [](const TPole& a, const TPole& b) {
        return a.re != b.re ? a.re < b.re : a.im < b.im;
    });
    poles.stable = std::all_of(poles.poles.begin(), poles.poles.end(),
                               [](const TPole& p) { return p.re < 0.0; });
    return std::all_of(z.begin(), z.end(), [](std::complex<double> x) {
        return std::isfinite(x.real()) && std::isfinite(x.imag());
    });
}

// The point at value from the poles of a point near it: a few Aberth steps
// instead of an eigenvalue solve; the solve where the steps do not settle.
// The starts are moved off the real axis, so that two real poles can part
// into a complex pair.
TLocusPoint PointNear(const TDesign& d, TGearRatio ratio, double value,
                      const std::vector<TStabilityInterval>& ranges, const TLocusPoint& near,
                      double scale) {
    TRoots z;
    for (std::size_t i = 0; i < 4; ++i) {
        const TPole& p = near.poles.poles[i];
        const double nudge = 1e-3 * (p.wn_rad_s + scale);
        z[i] = {p.re, p.im != 0.0 ? p.im : (i % 2 == 0 ? nudge : -nudge)};
    }
    TLocusPoint point;
    point.value = value;
    point.stable = WithinStabilityRanges(ranges, value);
    if (!Aberth(CharacteristicPolynomial(WithGearRatio(d, ratio, value)), scale, z) ||
        !AsPoles(z, scale, point.poles))
        point.poles = ClosedLoopPoles(WithGearRatio(d, ratio, value));
    return point;
}

} // namespace

double RootLocusEnd(double current, double designed) {
    if (current != 0.0 && std::isfinite(current))
        return 10.0 * current;
    if (designed != 0.0 && std::isfinite(designed))
        return 10.0 * designed;
    return 1.0;
}

TRootLocus RootLocus(const TDesign& d, TGearRatio ratio, double end, int count,
                     const std::vector<TStabilityInterval>& ranges) {
    TRootLocus locus;
    locus.ratio = ratio;
    locus.end = end != 0.0 && std::isfinite(end) ? end : 1.0;
    const std::size_t total = static_cast<std::size_t>(std::max(count, 2));
    std::vector<TLocusPoint>& points = locus.points;
    points.reserve(total + 8);

    // A first pass of evenly spaced values measures how far the poles move
    // along the span; the points are then spaced evenly in that distance
    // (in part also in the value, so that no stretch is left bare), and the
    // first pass's points are kept too.
    const std::size_t pilot = std::max<std::size_t>(total / 4, 2);
    for (std::size_t i = 0; i < pilot; ++i) {
        const double value =
            i == 0 ? 0.0
            : i + 1 == pilot
                ? locus.end
                : locus.end * (static_cast<double>(i) / static_cast<double>(pilot - 1));
        points.push_back(PointAt(d, ratio, value, ranges));
    }
    double scale = 0.0;
    for (const TPole& p : ClosedLoopPoles(d).poles)
        scale += std::isfinite(p.wn_rad_s) ? 0.025 * p.wn_rad_s : 0.0;
    if (!(scale > 0.0))
        scale = 1.0;
    // distance[i]: from the start to pilot point i, a fifth of it in value.
    std::vector<double> distance(pilot, 0.0);
    double moved = 0.0;
    for (std::size_t i = 1; i < pilot; ++i)
        moved += Movement(points[i - 1], points[i], scale);
    for (std::size_t i = 1; i < pilot; ++i) {
        const double step = moved > 0.0 ? 0.8 * Movement(points[i - 1], points[i], scale) / moved
                                        : 0.8 / static_cast<double>(pilot - 1);
        distance[i] = distance[i - 1] + step + 0.2 / static_cast<double>(pilot - 1);
    }
    const std::size_t spaced = total - pilot;
    std::size_t segment = 1;
    for (std::size_t k = 1; k <= spaced; ++k) {
        const double target =
            distance.back() * static_cast<double>(k) / static_cast<double>(spaced + 1);
        while (segment + 1 < pilot && distance[segment] < target)
            ++segment;
        const double a = distance[segment - 1], b = distance[segment];
        const double f = b > a ? std::clamp((target - a) / (b - a), 0.0, 1.0) : 0.5;
        const double value = (1.0 - f) * points[segment - 1].value + f * points[segment].value;
        points.push_back(
            PointNear(d, ratio, value, ranges, points[f < 0.5 ? segment - 1 : segment], scale));
    }

    // The values where stability changes, and the design's own.
    const double low = std::min(0.0, locus.end), high = std::max(0.0, locus.end);
    for (double b : StabilityBoundaries(ranges)) {
        if (b < low || b > high)
            continue;
        TLocusPoint p = PointAt(d, ratio, b, ranges);
        p.boundary = true;
        points.push_back(p);
    }
    const double own = GearRatioOf(d, ratio);
    if (own >= low && own <= high)
        points.push_back(PointAt(d, ratio, own, ranges));

    const bool increasing = locus.end > 0.0;
    std::stable_sort(points.begin(), points.end(), [&](const TLocusPoint& a, const TLocusPoint& b) {
        return increasing ? a.value < b.value : a.value > b.value;
    });
    // A value met twice (a boundary at 0, the design's value on the grid)
    // is kept once, as a boundary when it is one.
    std::vector<TLocusPoint> unique;
    unique.reserve(points.size());
    for (const TLocusPoint& p : points) {
        if (!unique.empty() && unique.back().value == p.value) {
            unique.back().boundary = unique.back().boundary || p.boundary;
            continue;
        }
        unique.push_back(p);
    }
    points = std::move(unique);
    // Values that met (rounding can make two equal) are made up for in the
    // widest gaps, so that there are never fewer points than asked for.
    while (points.size() < total) {
        std::size_t widest = 1;
        for (std::size_t k = 2; k < points.size(); ++k)
            if (std::fabs(points[k].value - points[k - 1].value) >
                std::fabs(points[widest].value - points[widest - 1].value))
                widest = k;
        const double middle = 0.5 * points[widest - 1].value + 0.5 * points[widest].value;
        if (middle == points[widest - 1].value || middle == points[widest].value)
            break; // no double left between any two
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(widest),
                      PointAt(d, ratio, middle, ranges));
    }
    return locus;
}

} // namespace pitchap
