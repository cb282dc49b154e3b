// SPDX-License-Identifier: GPL-3.0-or-later
// What the engineer requires of a tuned design, and a tuning update checked
// against it, requirement by requirement.
#pragma once

#include "core/tuning/tuning_update.h"

#include <array>
#include <optional>

namespace pitchap {

// The defaults, and where they come from (every flight regime's own design
// meets them all):
//   overshoot <= 10 %: the limit the regime cross table marks; the regimes'
//     own designs overshoot by 5.1 ... 5.6 %;
//   5 % settling time <= 15 s: the regimes' own designs settle in 6.3 ... 11.3 s;
//   damping ratio >= 0.5, phase margin >= 45 deg, gain margin >= 6 dB and
//     Ms <= 2: the usual rules for a well-damped, robust loop (Ms <= 2 alone
//     gives at least 6 dB and 29 deg);
//   delay margin >= 0.1 s: ten simulation steps, just below the least of the
//     regimes' own designs (0.10005 s, regime 3);
//   peak command <= 10.4 per unit step: just above the largest of the
//     regimes' own designs (10.36, regime 1, where it is iv at t = 0).
struct TDesignRequirements {
    double overshoot_percent_max = 10; // of the Euler response
    double settling_time_5_s_max = 15; // into 1 +- 5 %, Euler response
    double damping_ratio_min = 0.5;    // of every complex pole pair
    double phase_margin_deg_min = 45;
    double gain_margin_db_min = 6;
    double delay_margin_s_min = 0.1;
    double sensitivity_peak_max = 2; // Ms
    double peak_command_max = 10.4;  // per unit step
};

enum class TRequirement {
    Overshoot,
    SettlingTime,
    Damping,
    PhaseMargin,
    GainMargin,
    DelayMargin,
    SensitivityPeak,
    PeakCommand
};

inline constexpr int RequirementCount = 8;

struct TRequirementCheck {
    TRequirement requirement = TRequirement::Overshoot;
    // The design's figure; absent where it has none (a response that does
    // not settle, a failed Euler run, no complex poles, an unstable loop's
    // Ms).
    std::optional<double> value;
    double limit = 0;
    bool at_most = true; // value <= limit is required, else value >= limit
    bool met = false;
};

// In the order of TRequirement. A figure that is absent or NaN (one that
// could not be computed) fails its requirement, except the damping of a
// loop whose poles are all real (there is nothing to damp). An unstable loop meets none of the
// margin requirements (phase, gain, delay, Ms), whatever its crossovers give.
std::array<TRequirementCheck, RequirementCount> CheckRequirements(const TTuningUpdate& u,
                                                                  const TDesignRequirements& r);

// The same from the figures alone: euler_metrics and peak_command of a
// completed Euler run (both absent for a failed one), the loop's poles,
// margins and robustness peaks.
std::array<TRequirementCheck, RequirementCount>
CheckRequirements(const std::optional<TStepMetrics>& euler_metrics,
                  std::optional<double> peak_command, const TClosedLoopPoles& poles,
                  const TLoopMargins& margins, const std::optional<TRobustnessPeaks>& robustness,
                  const TDesignRequirements& r);

// The least damping ratio over the complex poles; absent for real poles only.
std::optional<double> LeastComplexDamping(const TClosedLoopPoles& poles);

} // namespace pitchap
