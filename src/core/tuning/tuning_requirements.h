// SPDX-License-Identifier: GPL-3.0-or-later
// What a tuned design must achieve, and whether a figure meets it. The
// defaults are the usual limits for a pitch autopilot.
#pragma once

#include <optional>

namespace pitchap {

struct TTuningRequirements {
    double max_overshoot_percent = 10;
    double max_settling_time_5_s = 15;
    double min_damping_ratio = 0.5; // of the complex poles
    double min_phase_margin_deg = 45;
    double min_gain_margin_db = 6;
    double min_delay_margin_s = 0.1;
    double max_sensitivity_peak = 2; // Ms
    double max_peak_command = 10.4;
};

// A figure against an upper or a lower limit. An absent figure (never
// settled, no crossover) or NaN fails, except where absence means the limit
// is never approached (pass absent_meets).
bool MeetsAtMost(const std::optional<double>& value, double limit, bool absent_meets = false);
bool MeetsAtLeast(const std::optional<double>& value, double limit, bool absent_meets = false);

} // namespace pitchap
