// SPDX-License-Identifier: GPL-3.0-or-later
// Stability margins of the loop transfer function L(j*omega), omega > 0,
// and its Bode diagram.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace pitchap {

struct TLoopMargins {
    // -20*log10|L| at the phase crossover (L real and negative) whose margin
    // is smallest in absolute value; +infinity when L never crosses the
    // negative real axis, and then no crossover frequency; NaN when L
    // cannot be evaluated at all (its coefficients overflow), with no other
    // margin.
    double gain_margin_db = 0;
    std::optional<double> phase_crossover_rad_s;
    // 180 + arg L in degrees, wrapped into (-180, 180], at the gain
    // crossover (|L| = 1) whose margin is smallest in absolute value (the
    // crossing nearest to instability); absent, with its frequency, when
    // |L| never equals 1 or L cannot be evaluated where it does.
    std::optional<double> phase_margin_deg;
    std::optional<double> gain_crossover_rad_s;
    // The least pure time delay in the loop that brings a stable loop to the
    // stability limit: the least, over every gain crossover w_i, of the lag
    // that turns L(j*w_i) into -1 there, ((180 + arg L) mod 360) degrees in
    // radians over w_i. Not necessarily at the crossover of the phase
    // margin: a loop that crosses 0 dB more than once may lose stability
    // first at a crossover with a larger margin but a higher frequency.
    // Present only for a stable loop with a gain crossover, with the
    // frequency of that crossover.
    std::optional<double> delay_margin_s;
    std::optional<double> delay_crossover_rad_s;
};

// stable: the closed loop is stable (TClosedLoopPoles::stable), which the
// delay margin needs.
TLoopMargins ComputeLoopMargins(const TDesign& d, bool stable);

// The margins from the loop's crossover frequencies: gain[0 .. gain_count)
// where |L| = 1 and phase[0 .. phase_count) where L is real (any order), and
// loop_at(w) = L(j*w), stable as for ComputeLoopMargins. ComputeLoopMargins
// finds the crossovers with a polynomial solver; the robustness check
// isolates them another way.
template <class LoopAt>
TLoopMargins MarginsAtCrossovers(const double* gain, int gain_count, const double* phase,
                                 int phase_count, const LoopAt& loop_at, bool stable);

struct TBodePoint {
    double omega_rad_s = 0;
    double magnitude_db = 0; // 20*log10|L(j*omega)|
    double phase_deg = 0;    // arg L(j*omega), continuous along the grid
};

// L(j*omega) at count frequencies spaced evenly on a logarithmic axis from
// omega_from to omega_to (both > 0, count >= 2). The phase starts at its
// principal value in (-180, 180] and is then unwrapped: each point differs
// from the one before by less than 180 degrees.
std::vector<TBodePoint> BodeDiagram(const TDesign& d, double omega_from, double omega_to,
                                    int count);

namespace detail {
double PhaseMarginAt(std::complex<double> loop_value);
} // namespace detail

template <class LoopAt>
TLoopMargins MarginsAtCrossovers(const double* gain, int gain_count, const double* phase,
                                 int phase_count, const LoopAt& loop_at, bool stable) {
    TLoopMargins m;
    m.gain_margin_db = std::numeric_limits<double>::infinity();
    for (int i = 0; i < gain_count; ++i) {
        const std::complex<double> value = loop_at(gain[i]);
        // No crossover where L cannot be evaluated (an overflow) or where
        // |L| is not 1 (a root that rounding made up where the polynomial's
        // coefficients span many orders of magnitude).
        if (!std::isfinite(value.real()) || !std::isfinite(value.imag()) ||
            !(std::fabs(std::log2(std::abs(value))) < 1.0))
            continue;
        const double margin = detail::PhaseMarginAt(value);
        // The gain crossover whose phase margin is least in size.
        if (!m.phase_margin_deg || std::fabs(margin) < std::fabs(*m.phase_margin_deg)) {
            m.phase_margin_deg = margin;
            m.gain_crossover_rad_s = gain[i];
        }
        // The delay that brings this crossover to -1: the lag it still has
        // room for, (180 + arg L) mod 360 degrees, over its frequency.
        const double lag_deg = margin < 0.0 ? margin + 360.0 : margin;
        const double delay = lag_deg * std::numbers::pi / 180.0 / gain[i];
        if (stable && (!m.delay_margin_s || delay < *m.delay_margin_s)) {
            m.delay_margin_s = delay;
            m.delay_crossover_rad_s = gain[i];
        }
    }
    // The phase crossover with L negative whose gain margin is least in size.
    for (int i = 0; i < phase_count; ++i) {
        const std::complex<double> value = loop_at(phase[i]);
        if (!(value.real() < 0.0) || !std::isfinite(value.real()))
            continue;
        const double margin = -20.0 * std::log10(std::abs(value));
        if (!m.phase_crossover_rad_s || std::fabs(margin) < std::fabs(m.gain_margin_db)) {
            m.gain_margin_db = margin;
            m.phase_crossover_rad_s = phase[i];
        }
    }
    return m;
}

} // namespace pitchap
