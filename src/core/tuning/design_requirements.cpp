// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/design_requirements.h"

#include "core/tuning/requirement_table.h"

#include <algorithm>
#include <cmath>

namespace pitchap {

// Real poles (im == 0) are skipped, and both members of a conjugate pair are visited, which
// changes nothing. The negated comparison lets a pole replace the current least whenever its ratio
// is not at least that value, so a NaN ratio is taken too. For example, ratios 0.7 and 0.4 on two
// complex pairs give 0.4, and real poles alone give no value.
std::optional<double> LeastComplexDamping(const TClosedLoopPoles& poles) {
    std::optional<double> least;
    for (const TPole& p : poles.poles)
        if (p.im != 0.0 && (!least || !(p.zeta >= *least)))
            least = p.zeta;
    return least;
}

// An update without an Euler run (null euler) counts as a failed run: its step metrics and peak
// command both go in absent, so overshoot, settling time and peak command fail.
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
    // Each figure against its limit, on the side the requirement table says.
    auto check = [&r](TRequirement q, std::optional<double> value) {
        const TRequirementInfo& info = RequirementInfo(q);
        const double limit = r.*info.limit;
        const bool met = value && (info.at_most ? *value <= limit : *value >= limit);
        return TRequirementCheck{q, value, limit, info.at_most, met};
    };
    // The entries must stay in TRequirement order, since the adjustments below index the array by
    // the enum value.
    std::array<TRequirementCheck, RequirementCount> checks = {
        check(TRequirement::Overshoot, ran ? euler_metrics->overshoot_percent : std::nullopt),
        check(TRequirement::SettlingTime, ran ? euler_metrics->settling_time_5_s : std::nullopt),
        check(TRequirement::Damping, LeastComplexDamping(poles)),
        check(TRequirement::PhaseMargin, m.phase_margin_deg),
        check(TRequirement::GainMargin, m.gain_margin_db),
        check(TRequirement::DelayMargin, m.delay_margin_s),
        check(TRequirement::SensitivityPeak,
              robustness ? std::optional<double>(robustness->sensitivity_peak) : std::nullopt),
        check(TRequirement::PeakCommand, peak_command),
    };
    // Nothing to damp where every pole is real; where the poles could not
    // be computed, the damping is no figure and fails.
    TRequirementCheck& damping = checks[static_cast<std::size_t>(TRequirement::Damping)];
    // An absent damping with every pole finite means real poles only, so it is met; a non-finite
    // pole keeps it failed.
    if (!damping.value && std::all_of(poles.poles.begin(), poles.poles.end(), [](const TPole& p) {
            return std::isfinite(p.re) && std::isfinite(p.im);
        }))
        damping.met = true;
    // Done last, so an unstable loop fails the four margin checks even where their figures are
    // within limits.
    if (!stable)
        for (TRequirement q : {TRequirement::PhaseMargin, TRequirement::GainMargin,
                               TRequirement::DelayMargin, TRequirement::SensitivityPeak})
            checks[static_cast<std::size_t>(q)].met = false;
    return checks;
}

} // namespace pitchap
