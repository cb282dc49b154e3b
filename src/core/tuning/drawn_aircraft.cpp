// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/drawn_aircraft.h"

#include "core/analysis/closed_loop_poles.h"
#include "core/analysis/loop_margins.h"
#include "core/model/flight_regimes.h"
#include "core/tuning/regime_figures.h"
#include "core/tuning/requirement_screen.h"
#include "core/tuning/requirement_table.h"
#include "core/tuning/sensitivity_estimate.h"
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/simd_simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {

namespace {

// The slack at which a sample counts half in the smooth share: a sample
// within a few hundredths of a limit (a few tenths of a degree of phase, a
// millisecond of delay) counts in part, which rewards a set for keeping its
// samples clear of the limits.
constexpr double kSlackScale = 0.02;

// A sample's slack, from its Euler run and its loop's figures.
double SampleSlack(const TDesign& d, const TLaneOutcome& out, double peak_command,
                   const TDesignRequirements& r) {
    // Only an error-free run supplies step metrics and a peak command; otherwise both go in absent
    // and fail.
    const bool ran = out.error == TMathError::None;
    const TClosedLoopPoles poles = ClosedLoopPoles(d);
    // Ms is estimated only for a stable loop; an unstable one leaves it absent, which fails the Ms
    // check.
    std::optional<TRobustnessPeaks> peaks;
    if (poles.stable)
        peaks = TRobustnessPeaks{.sensitivity_peak = SensitivityPeakEstimate(d)};
    const auto checks =
        CheckRequirements(ran ? std::optional<TStepMetrics>(out.metrics) : std::nullopt,
                          ran ? std::optional<double>(peak_command) : std::nullopt, poles,
                          ComputeLoopMargins(d, poles.stable), peaks, r);
    // The slack is the worst scaled miss, capped at 1: negative when every figure clears its
    // limit, 1 when anything fails outright. An unstable loop starts at 1, since its margin checks
    // fail whatever their distances.
    double slack = poles.stable ? -1.0 : 1.0;
    for (const TRequirementCheck& c : checks) {
        // A missing or NaN figure that fails saturates the slack; one that is met anyway (damping
        // with real poles only) adds nothing.
        if (!c.value || std::isnan(*c.value)) {
            if (!c.met)
                slack = 1.0;
            continue;
        }
        // An infinite limit leaves nothing to measure against, so the check adds nothing.
        if (!std::isfinite(c.limit))
            continue;
        // The miss is scaled by the limit's size, but never by less than the requirement's
        // miss_unit, so a limit near zero does not inflate it; e.g. overshoot 10.3 against 10
        // gives past 0.3 and, if miss_unit is at most 10, slack 0.03.
        const double scale =
            std::fmax(std::fabs(c.limit), RequirementInfo(c.requirement).miss_unit);
        const double past = c.at_most ? *c.value - c.limit : c.limit - *c.value;
        slack = std::fmax(slack, std::fmin(past / scale, 1.0));
    }
    return slack;
}

} // namespace

// One vector of coefficient sets per listed regime, in the given order, each drawn from the
// regime's nominal coefficients, the spread, the seed and the sample index. A regime number
// indexes FlightRegimes directly.
TDrawnAircraft::TDrawnAircraft(const std::vector<int>& regimes,
                               const TDesignRequirements& requirements, double spread_percent,
                               std::uint64_t samples_per_regime, std::uint64_t seed)
    : requirements_(RegimeRequirements(requirements)) {
    for (int regime : regimes) {
        const double* nominal = FlightRegimes[static_cast<std::size_t>(regime)].C;
        std::vector<std::array<double, 5>> drawn(samples_per_regime);
        for (std::uint64_t i = 0; i < samples_per_regime; ++i)
            DrawCoefficients(nominal, spread_percent, seed, i, drawn[i].data());
        drawn_.push_back(std::move(drawn));
    }
}

// Total samples over all regimes.
std::uint64_t TDrawnAircraft::Count() const {
    std::uint64_t n = 0;
    for (const auto& drawn : drawn_)
        n += drawn.size();
    return n;
}

// Per regime, the percentage of samples meeting every requirement and a smooth share from their
// slacks; then the least of each over the regimes.
TRobustScore TDrawnAircraft::Score(const TGearRatios& g) const {
    const TDesignRequirements& r = requirements_;
    TRobustScore score;
    for (const auto& drawn : drawn_) {
        std::uint64_t meeting = 0;
        double smooth = 0.0;
        // Lanes are filled in whole SIMD groups: e.g. 5 samples with 4 lanes give 2 groups, the 3
        // spare lanes repeating the batch's first sample, and their outcomes are ignored.
        for (std::size_t batch = 0; batch < drawn.size(); batch += kLaneBatch) {
            const int count =
                static_cast<int>(std::min<std::size_t>(kLaneBatch, drawn.size() - batch));
            const int groups = (count + kSimdLanes - 1) / kSimdLanes;
            TLaneArguments args[kLaneGroups];
            for (int l = 0; l < groups * kSimdLanes; ++l) // unused lanes fly the first
                args[l / kSimdLanes].Set(l % kSimdLanes, drawn[batch + (l < count ? l : 0)].data(),
                                         g.mu, g.iv, g.nu);
            TLaneOutcome out[kLaneBatch];
            double peak_command[kLaneBatch] = {};
            SimulateLaneGroups(args, groups, out, nullptr, nullptr, peak_command);
            for (int l = 0; l < count; ++l) {
                const auto& C = drawn[batch + static_cast<std::size_t>(l)];
                const TDesign d{{C[0], C[1], C[2], C[3], C[4]}, {g.mu, g.iv, g.nu}};
                const TStepMetrics& m = out[l].metrics;
                // A sample meets only with an error-free run, overshoot and settling time present
                // and within limits, the peak command within its limit, and MeetsLoopRequirements
                // holding.
                meeting += out[l].error == TMathError::None && m.overshoot_percent &&
                           *m.overshoot_percent <= r.overshoot_percent_max && m.settling_time_5_s &&
                           *m.settling_time_5_s <= r.settling_time_5_s_max &&
                           peak_command[l] <= r.peak_command_max && MeetsLoopRequirements(d, r);
                // A logistic of the slack: slack 0 adds 0.5, slack -0.02 about 0.73, slack 1
                // almost nothing, so samples near a limit count in part.
                smooth +=
                    1.0 /
                    (1.0 + std::exp(SampleSlack(d, out[l], peak_command[l], r) / kSlackScale));
            }
        }
        const double n = static_cast<double>(drawn.size());
        // A regime with no samples scores 0 in both shares.
        score.share_percent.push_back(drawn.empty() ? 0.0
                                                    : static_cast<double>(meeting) * 100.0 / n);
        score.smooth_share.push_back(drawn.empty() ? 0.0 : smooth / n);
    }
    // With no regimes the least shares keep TRobustScore's defaults.
    if (!drawn_.empty()) {
        score.least_share_percent =
            *std::min_element(score.share_percent.begin(), score.share_percent.end());
        score.least_smooth_share =
            *std::min_element(score.smooth_share.begin(), score.smooth_share.end());
    }
    return score;
}

} // namespace pitchap
