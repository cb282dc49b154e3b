// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/frequency_response.h"

#include <cmath>
#include <numbers>

namespace pitchap {

// L is built once, and then each grid frequency evaluates its numerator and denominator
// polynomials at s = j*omega. This avoids forming the complex ratio L where that would overflow.
std::vector<TFrequencyPoint> FrequencyResponse(const TDesign& d, double omega_from, double omega_to,
                                               int count) {
    const TLoopTransfer L = LoopTransfer(d);
    std::vector<TFrequencyPoint> points;
    points.reserve(static_cast<std::size_t>(count));
    const double log_from = std::log10(omega_from);
    // count - 1 equal steps in log10. For example, omega_from 0.1, omega_to 100 and count 4 give
    // log_from -1 and log_step 1, so the grid is 0.1, 1, 10, 100.
    const double log_step = (std::log10(omega_to) - log_from) / (count - 1);
    for (int i = 0; i < count; ++i) {
        TFrequencyPoint p;
        // The ends are set exactly so that rounding in pow cannot shift them.
        p.omega_rad_s = i == 0           ? omega_from
                        : i == count - 1 ? omega_to
                                         : std::pow(10.0, log_from + i * log_step);
        const std::complex<double> s(0.0, p.omega_rad_s);
        const std::complex<double> n = Evaluate(L.numerator, s), den = Evaluate(L.denominator, s);
        // From the squared magnitudes (no square roots), unless they leave
        // the range of normal doubles.
        const double n2 = std::norm(n), d2 = std::norm(den), c2 = std::norm(den + n);
        if (std::isnormal(n2) && std::isnormal(d2) && std::isnormal(c2)) {
            // n * conj(den) / |den|^2 equals n / den without a complex division. 10*log10 of a
            // ratio of squared magnitudes equals 20*log10 of the ratio of magnitudes.
            p.L = n * std::conj(den) / d2;
            p.l_mag_db = 10.0 * std::log10(n2 / d2);
            p.s_mag_db = 10.0 * std::log10(d2 / c2);
            p.t_mag_db = 10.0 * std::log10(n2 / c2);
        } else {
            // This path is taken when a squared magnitude is zero, subnormal, infinite or NaN. It
            // works on the magnitudes themselves, whose range is twice as wide in exponent.
            const double closed = std::abs(den + n);
            p.L = n / den;
            p.l_mag_db = 20.0 * std::log10(std::abs(p.L));
            p.s_mag_db = 20.0 * std::log10(std::abs(den) / closed);
            p.t_mag_db = 20.0 * std::log10(std::abs(n) / closed);
        }
        p.l_phase_deg = std::arg(p.L) * 180.0 / std::numbers::pi;
        // This adds the multiple of 360 that brings the phase within 180 degrees of the previous
        // point. For example, previous -170 and principal 175 give round(-345 / 360) = -1, so the
        // phase becomes -185.
        if (!points.empty())
            p.l_phase_deg +=
                360.0 * std::round((points.back().l_phase_deg - p.l_phase_deg) / 360.0);
        points.push_back(p);
    }
    return points;
}

} // namespace pitchap
