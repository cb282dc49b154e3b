// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/regime_figures.h"

#include "core/tuning/requirement_table.h"

#include "core/model/flight_regimes.h"
#include "core/tuning/sensitivity_estimate.h"
#include "core/uncertainty/simd_simulation.h"

#include <cmath>
#include <limits>

namespace pitchap {

// r is taken by value. Only the settling-time limit changes, so any response that settles within 5
// % at all passes that check.
TDesignRequirements RegimeRequirements(TDesignRequirements r) {
    r.settling_time_5_s_max = std::numeric_limits<double>::infinity();
    return r;
}

void CheckRegimeFigures(TRegimeFigures& f, const TDesignRequirements& r) {
    // A failed Euler run passes neither step metrics nor the peak command, so the checks on the
    // response see missing figures.
    const bool ran = f.error == TMathError::None;
    f.checks =
        CheckRequirements(ran ? std::optional<TStepMetrics>(f.metrics) : std::nullopt,
                          ran ? f.peak_command : std::nullopt, f.poles, f.margins, f.robustness, r);
    f.meets = true;
    // An unstable loop adds 1 on top of whatever its failed checks add.
    double violation = f.poles.stable ? 0.0 : 1.0;
    for (const TRequirementCheck& c : f.checks) {
        if (c.met)
            continue;
        f.meets = false;
        // A missing or NaN figure, or an infinite limit, has no measurable distance, so it adds a
        // flat 1.
        if (!c.value || std::isnan(*c.value) || !std::isfinite(c.limit)) {
            violation += 1.0;
            continue;
        }
        // The scale keeps limits at or near 0 from inflating the ratio. For example, an overshoot
        // limit of 10 % against a unit of 1 % gives scale 10, so 15 % adds 5 / 10 = 0.5. A limit
        // of 0 would use the unit alone.
        const double scale =
            std::fmax(std::fabs(c.limit), RequirementInfo(c.requirement).miss_unit);
        // A figure on the right side of its limit fails only for an
        // unstable loop, which the 1 above counts.
        const double distance = c.at_most ? *c.value - c.limit : c.limit - *c.value;
        // A figure on the passing side adds 0. Each term is capped at 1e6, so one wild figure
        // cannot swamp the sum.
        violation += distance > 0.0 ? std::fmin(distance / scale, 1e6) : 0.0;
    }
    f.violation = violation;
}

// The sets are flown kSimdLanes at a time, with one simulation call per group. Each result keeps
// the index of its set.
std::vector<TRegimeFigures> FlyWithCoefficients(const TGearRatios& ratios,
                                                const std::vector<std::array<double, 5>>& sets,
                                                const TDesignRequirements& r,
                                                bool quick_sensitivity) {
    std::vector<TRegimeFigures> figures(sets.size());
    for (std::size_t first = 0; first < sets.size(); first += kSimdLanes) {
        // The last group may be short, and count is the number of real sets in it.
        const std::size_t count = std::min<std::size_t>(kSimdLanes, sets.size() - first);
        TLaneArguments args;
        for (std::size_t l = 0; l < kSimdLanes; ++l) {
            // Unused lanes fly a copy of the first.
            const auto& C = sets[first + (l < count ? l : 0)];
            args.Set(static_cast<int>(l), C.data(), ratios.mu, ratios.iv, ratios.nu);
        }
        TLaneOutcome out[kSimdLanes];
        double peak_command[kSimdLanes] = {};
        SimulateLanesWithCommand(args, out, peak_command);
        // Only the first count lanes are read, so the padding lanes' outcomes are dropped.
        for (std::size_t l = 0; l < count; ++l) {
            TRegimeFigures& f = figures[first + l];
            f.error = out[l].error;
            // Metrics and the peak command are kept only for a completed run. Otherwise they stay
            // at their defaults or absent.
            if (f.error == TMathError::None) {
                f.metrics = out[l].metrics;
                f.peak_command = peak_command[l];
            }
            const auto& C = sets[first + l];
            const TDesign d{{C[0], C[1], C[2], C[3], C[4]}, {ratios.mu, ratios.iv, ratios.nu}};
            // Poles and margins come from the exact design, not from the simulation.
            f.poles = ClosedLoopPoles(d);
            f.margins = ComputeLoopMargins(d, f.poles.stable);
            // The quick path estimates only Ms, and only for a stable loop. An unstable one leaves
            // robustness absent.
            if (!quick_sensitivity)
                f.robustness = RobustnessPeaks(d);
            else if (f.poles.stable)
                f.robustness = TRobustnessPeaks{.sensitivity_peak = SensitivityPeakEstimate(d)};
            CheckRegimeFigures(f, r);
        }
    }
    return figures;
}

std::vector<TRegimeFigures> FlyInRegimes(const TGearRatios& ratios, const std::vector<int>& regimes,
                                         const TDesignRequirements& r, bool quick_sensitivity) {
    // This takes a copy of each regime's nominal C1 ... C5 in the given order, so figures[i]
    // belongs to regimes[i].
    std::vector<std::array<double, 5>> sets;
    for (int regime : regimes) {
        const double* C = FlightRegimes[static_cast<std::size_t>(regime)].C;
        sets.push_back({C[0], C[1], C[2], C[3], C[4]});
    }
    std::vector<TRegimeFigures> figures = FlyWithCoefficients(ratios, sets, r, quick_sensitivity);
    // FlyWithCoefficients leaves regime at 0, so the indices are filled in here.
    for (std::size_t i = 0; i < figures.size(); ++i)
        figures[i].regime = regimes[i];
    return figures;
}

} // namespace pitchap
