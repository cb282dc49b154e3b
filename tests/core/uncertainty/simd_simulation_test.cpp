// SPDX-License-Identifier: GPL-3.0-or-later
// The lanes of SimulateLanes (and SimulateLanesWithCommand) against the
// scalar run of the same arguments: the same error, or figures (and peak
// command) with the same bits, lane by lane.
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/simd_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace pitchap {
namespace {

struct Arguments {
    double C[5];
    double mu, iv, nu;
};

TLaneOutcome ScalarRun(const Arguments& a, double* peak_command = nullptr) {
    TLaneOutcome r;
    TSampleArray Teta;
    try {
        double peak = 0.0;
        SimulateStepResponse({a.C[0], a.C[1], a.C[2], a.C[3], a.C[4], a.mu, a.iv, a.nu}, Teta,
                             peak);
        if (peak_command)
            *peak_command = peak;
        r.metrics = ComputeStepMetrics(Teta);
    } catch (const EInvalidOp&) {
        r.error = TMathError::InvalidOp;
    } catch (const EZeroDivide&) {
        r.error = TMathError::ZeroDivide;
    } catch (const EOverflow&) {
        r.error = TMathError::Overflow;
    }
    return r;
}

std::optional<std::uint64_t> Bits(const std::optional<double>& x) {
    if (!x)
        return std::nullopt;
    return std::bit_cast<std::uint64_t>(*x);
}

void ExpectSameFigures(const TStepMetrics& lane, const TStepMetrics& scalar) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(lane.final_value),
              std::bit_cast<std::uint64_t>(scalar.final_value));
    const std::optional<double> TStepMetrics::*fields[] = {
        &TStepMetrics::peak_value,        &TStepMetrics::peak_time_s,
        &TStepMetrics::overshoot_percent, &TStepMetrics::rise_time_s,
        &TStepMetrics::rise_start_s,      &TStepMetrics::rise_end_s,
        &TStepMetrics::reach_time_s,      &TStepMetrics::settling_time_5_s,
        &TStepMetrics::settling_time_2_s};
    for (auto field : fields)
        EXPECT_EQ(Bits(lane.*field), Bits(scalar.*field));
}

// Runs `groups` groups of kSimdLanes consecutive argument sets through the
// lanes together (the last batch may hold fewer groups).
void ExpectLanesMatchScalar(const std::vector<Arguments>& all,
                            const std::vector<TLaneOutcome>& scalar_runs,
                            const std::vector<double>& scalar_peaks, int groups) {
    const std::size_t batch = static_cast<std::size_t>(groups * kSimdLanes);
    for (std::size_t b = 0; b + kSimdLanes <= all.size(); b += batch) {
        const int used = static_cast<int>(std::min(all.size() - b, batch)) / kSimdLanes;
        TLaneArguments lanes[kLaneGroups];
        for (int l = 0; l < used * kSimdLanes; ++l) {
            const Arguments& a = all[b + static_cast<std::size_t>(l)];
            lanes[l / kSimdLanes].Set(l % kSimdLanes, a.C, a.mu, a.iv, a.nu);
        }
        TLaneOutcome out[kLaneBatch];
        if (groups == 1)
            SimulateLanes(lanes[0], out);
        else
            SimulateLaneGroups(lanes, used, out);
        // The same groups again with their peak command.
        TLaneOutcome with_command[kLaneBatch];
        double peak_command[kLaneBatch] = {};
        if (groups == 1)
            SimulateLanesWithCommand(lanes[0], with_command, peak_command);
        else
            SimulateLaneGroups(lanes, used, with_command, nullptr, nullptr, peak_command);
        for (int l = 0; l < used * kSimdLanes; ++l) {
            SCOPED_TRACE("argument set " + std::to_string(b + static_cast<std::size_t>(l)) +
                         ", groups " + std::to_string(used));
            const TLaneOutcome& scalar = scalar_runs[b + static_cast<std::size_t>(l)];
            const double scalar_peak = scalar_peaks[b + static_cast<std::size_t>(l)];
            ASSERT_EQ(out[l].error, scalar.error);
            ASSERT_EQ(with_command[l].error, scalar.error);
            if (scalar.error != TMathError::None)
                continue;
            ExpectSameFigures(out[l].metrics, scalar.metrics);
            ExpectSameFigures(with_command[l].metrics, scalar.metrics);
            if (std::isnan(scalar_peak))
                EXPECT_TRUE(std::isnan(peak_command[l]));
            else
                EXPECT_EQ(std::bit_cast<std::uint64_t>(peak_command[l]),
                          std::bit_cast<std::uint64_t>(scalar_peak));
        }
    }
}

TEST(SimdSimulation, LanesGiveTheScalarRunsBitsAndErrors) {
    // GIVEN a few thousand argument sets: the regimes and a design that
    // overflows late in the run, drawn within ±20 % (settling), ±150 %
    // (many diverge) and with their gear ratios scaled up 30-fold (many
    // overflow early), so that lanes of one group end in different ways
    std::vector<double[5]> bases(FlightRegimes.size() + 1);
    for (std::size_t r = 0; r < FlightRegimes.size(); ++r)
        std::copy(FlightRegimes[r].C, FlightRegimes[r].C + 5, bases[r]);
    const double overflowing[5] = {-2.2, 0.3, -2.7, -0.1, -2.9};
    std::copy(overflowing, overflowing + 5, bases.back());
    std::vector<Arguments> all;
    std::uint64_t i = 0;
    for (const auto& base : bases) {
        const auto [mu, iv, nu, tnu] =
            DesignGearRatios(TCoefficients{base[0], base[1], base[2], base[3], base[4]});
        for (double spread : {20.0, 150.0})
            for (double gain : {1.0, 30.0})
                for (int n = 0; n < 80; ++n, ++i) {
                    Arguments a{};
                    DrawCoefficients(base, spread, 7, i, a.C);
                    a.mu = mu * gain, a.iv = iv * gain, a.nu = nu;
                    all.push_back(a);
                }
    }
    // and special lanes: a NaN coefficient (no error, NaN samples), a factor
    // that overflows before the first step, infinite and zero coefficients
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    all.push_back({{0.762, nan, 2.83, 0.841, 0.309}, 2.67, 7.93, 0.6});
    all.push_back({{0.762, 15.45, 1e300, 0.841, 0.309}, 1e10, 7.93, 0.6});
    all.push_back({{0.762, 15.45, 2.83, inf, 0.309}, 2.67, 7.93, 0.6});
    all.push_back({{0, 0, 0, 0, 0}, 0, 0, 0});
    while (all.size() % kSimdLanes != 0)
        all.push_back(all[all.size() % 8]);

    // THEN every lane matches the scalar run, one group at a time and with
    // groups stepped together (whose blocks take different paths)
    std::vector<TLaneOutcome> scalar_runs;
    std::vector<double> scalar_peaks;
    for (const Arguments& a : all)
        scalar_runs.push_back(ScalarRun(a, &scalar_peaks.emplace_back()));
    for (int groups : {1, 2, 3, kLaneGroups}) {
        SCOPED_TRACE(groups);
        ExpectLanesMatchScalar(all, scalar_runs, scalar_peaks, groups);
    }

    // and the set did hold every ending: settled, unsettled, overflow
    int settled = 0, unsettled = 0, overflow = 0;
    for (const TLaneOutcome& r : scalar_runs) {
        overflow += r.error == TMathError::Overflow;
        settled += r.error == TMathError::None && r.metrics.settling_time_5_s.has_value();
        unsettled += r.error == TMathError::None && !r.metrics.settling_time_5_s.has_value();
    }
    EXPECT_GT(settled, 100);
    EXPECT_GT(unsettled, 100);
    EXPECT_GT(overflow, 100);
}

} // namespace
} // namespace pitchap
