// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of merit of a simulated step response, from the 10000 samples of a
// completed run (sample k at t = (k - 1) * H, target value 1).
//
// Every time is the time of a sample, not interpolated between samples.
// A level that the response never reaches, or a band it never settles in, is
// reported as absent (std::nullopt), never as a made-up number. NaN samples
// count as reaching no level and lying outside every band.
#pragma once

#include "core/model/sample_array.h"

#include <optional>

namespace pitchap {

// The value a step response settles at, the levels between which its rise
// time runs, and the half-widths of the bands of its two settling times:
// the same for every path that computes the figures (ComputeStepMetrics,
// the SIMD lanes) and for the chart's markers.
inline constexpr double TargetValue = 1.0;
inline constexpr double RiseStartLevel = 0.1;
inline constexpr double RiseEndLevel = 0.9;
inline constexpr double SettlingBand5 = 0.05;
inline constexpr double SettlingBand2 = 0.02;

struct TStepMetrics {
    // The last sample, h(99.99 s); NaN when that sample is NaN.
    double final_value = 0;
    // The largest sample and the time of its first occurrence; absent when
    // every sample is NaN.
    std::optional<double> peak_value;
    std::optional<double> peak_time_s;
    // (peak - 1) * 100 when the peak lies above 1, else 0 (no overshoot);
    // absent with the peak.
    std::optional<double> overshoot_percent;
    // From the first sample at or above 0.1 to the first at or above 0.9;
    // absent when 0.9 is never reached.
    std::optional<double> rise_time_s;
    // The times of those two samples, where the rise begins and ends;
    // present exactly when rise_time_s is.
    std::optional<double> rise_start_s;
    std::optional<double> rise_end_s;
    // The first sample at or above 1.
    std::optional<double> reach_time_s;
    // The time of the first sample from which on every sample lies within
    // 1 ± 0.05 (1 ± 0.02) up to the end of the run; absent when the last
    // sample lies outside the band.
    std::optional<double> settling_time_5_s;
    std::optional<double> settling_time_2_s;
};

// Time of sample k: (k - 1) * H, the same product the chart uses.
inline double SampleTime(int k) {
    return static_cast<double>(k - 1) * SimulationStep;
}

TStepMetrics ComputeStepMetrics(const TSampleArray& Teta);

} // namespace pitchap
