// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/design_requirements.h"

#include <algorithm>
#include <cmath>

namespace pitchap {

std::optional<double> LeastComplexDamping(const TClosedLoopPoles& poles) {
    std::optional<double> least;
    for (const TPole& p : poles.poles)
        if (p.im != 0.0 && (!least || !(p.zeta >= *least)))
            least = p.zeta;
    return least;
}

std::array<TRequirementCheck, RequirementCount> CheckRequirements(const TTuningUpdate& u,
                                                                  const TDesignRequirements& r) {
    const bool ran = u.euler != nullptr;
    return CheckRequirements(ran ? std::optional<TStepMetrics>(u.euler_metrics) : std::nullopt,
                             ran ? u.peak_command : std::nullopt, u.analysis.poles,
                             u.analysis.margins, u.robustness, r);
}

std::array<TRequirementCheck, RequirementCount>
CheckRequirements(const std::optional<TStepMetrics>& euler_metrics,
                  std::optional<double> peak_command, const TClosedLoopPoles& poles,
                  const TLoopMargins& m, const std::optional<TRobustnessPeaks>& robustness,
                  const TDesignRequirements& r) {
    const bool ran = euler_metrics.has_value();
    const bool stable = poles.stable;
    auto at_most = [](TRequirement q, std::optional<double> value, double limit) {
        return TRequirementCheck{q, value, limit, true, value && *value <= limit};
    };
    auto at_least = [](TRequirement q, std::optional<double> value, double limit) {
        return TRequirementCheck{q, value, limit, false, value && *value >= limit};
    };
    std::array<TRequirementCheck, RequirementCount> checks = {
        at_most(TRequirement::Overshoot, ran ? euler_metrics->overshoot_percent : std::nullopt,
                r.overshoot_percent_max),
        at_most(TRequirement::SettlingTime, ran ? euler_metrics->settling_time_5_s : std::nullopt,
                r.settling_time_5_s_max),
        at_least(TRequirement::Damping, LeastComplexDamping(poles), r.damping_ratio_min),
        at_least(TRequirement::PhaseMargin, m.phase_margin_deg, r.phase_margin_deg_min),
        at_least(TRequirement::GainMargin, m.gain_margin_db, r.gain_margin_db_min),
        at_least(TRequirement::DelayMargin, m.delay_margin_s, r.delay_margin_s_min),
        at_most(TRequirement::SensitivityPeak,
                robustness ? std::optional<double>(robustness->sensitivity_peak) : std::nullopt,
                r.sensitivity_peak_max),
        at_most(TRequirement::PeakCommand, peak_command, r.peak_command_max),
    };
    // Nothing to damp where every pole is real; where the poles could not
    // be computed, the damping is no figure and fails.
    TRequirementCheck& damping = checks[static_cast<std::size_t>(TRequirement::Damping)];
    if (!damping.value && std::all_of(poles.poles.begin(), poles.poles.end(), [](const TPole& p) {
            return std::isfinite(p.re) && std::isfinite(p.im);
        }))
        damping.met = true;
    if (!stable)
        for (TRequirement q : {TRequirement::PhaseMargin, TRequirement::GainMargin,
                               TRequirement::DelayMargin, TRequirement::SensitivityPeak})
            checks[static_cast<std::size_t>(q)].met = false;
    return checks;
}

} // namespace pitchap
