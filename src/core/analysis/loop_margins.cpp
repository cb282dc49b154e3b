// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/loop_margins.h"

#include "core/analysis/imaginary_axis.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace pitchap {

namespace {

double DegreesOf(std::complex<double> z) {
    return std::arg(z) * 180.0 / std::numbers::pi;
}

} // namespace

namespace detail {

double PhaseMarginAt(std::complex<double> loop_value) {
    // 180 + arg L, wrapped into (-180, 180].
    double margin = 180.0 + DegreesOf(loop_value);
    if (margin > 180.0)
        margin -= 360.0;
    return margin;
}

} // namespace detail

TLoopMargins ComputeLoopMargins(const TDesign& d, bool stable) {
    const TLoopTransfer L = LoopTransfer(d);
    // A loop whose transfer function overflows has no figure at all, not a
    // gain margin of +infinity for want of a phase crossover.
    if (!Evaluable(L)) {
        TLoopMargins none;
        none.gain_margin_db = std::numeric_limits<double>::quiet_NaN();
        return none;
    }
    const TAxisParts N = OnImaginaryAxis(L.numerator);
    const TAxisParts D = OnImaginaryAxis(L.denominator);
    // Gain crossovers: |N(jw)|^2 - |D(jw)|^2 = 0, with |p|^2 = Re^2 + u*Im^2.
    const std::vector<double> gain =
        PositiveFrequencyRoots(Plus(SquaredMagnitude(N), SquaredMagnitude(D), -1.0));
    // Phase crossovers: Im(N * conj(D)) = w * (N.im * D.re - N.re * D.im) = 0.
    const std::vector<double> phase =
        PositiveFrequencyRoots(Plus(Multiply(N.im, D.re), Multiply(N.re, D.im), -1.0));
    return MarginsAtCrossovers(
        gain.data(), static_cast<int>(gain.size()), phase.data(), static_cast<int>(phase.size()),
        [&](double w) { return LoopFrequencyResponse(L, w); }, stable);
}

std::vector<TBodePoint> BodeDiagram(const TDesign& d, double omega_from, double omega_to,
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
