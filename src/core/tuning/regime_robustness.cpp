// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/regime_robustness.h"

#include "core/model/flight_regimes.h"
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/ordered_work.h"
#include "core/uncertainty/simd_simulation.h"

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// Samples per chunk of work: a few lane groups.
constexpr std::uint64_t kChunkSamples = 8 * kSimdLanes;

} // namespace

std::optional<std::vector<TRegimeRobustness>>
RegimeRobustness(const TGearRatios& ratios, const std::vector<int>& regimes,
                 const TDesignRequirements& requirements, const TRegimeRobustnessSettings& s,
                 const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* done) {
    const TDesignRequirements r = RegimeRequirements(requirements);
    const std::uint64_t n = s.samples_per_regime;
    const std::uint64_t chunks_per_regime = (n + kChunkSamples - 1) / kChunkSamples;
    const std::uint64_t chunks = chunks_per_regime * regimes.size();
    const int threads = std::max(1, s.threads);
    const std::uint64_t window = 4 * static_cast<std::uint64_t>(threads);

    std::vector<TRegimeRobustness> result(regimes.size());
    for (std::size_t k = 0; k < regimes.size(); ++k)
        result[k].regime = regimes[k], result[k].samples = n;
    std::vector<std::vector<TRegimeFigures>> slots(window);

    TOrderedWork work;
    work.claim = [&](std::uint64_t c) { return c < chunks; };
    work.work = [&](std::uint64_t c, int) {
        const std::size_t k = static_cast<std::size_t>(c / chunks_per_regime);
        const std::uint64_t first = (c % chunks_per_regime) * kChunkSamples;
        const std::uint64_t end = std::min(n, first + kChunkSamples);
        const double* nominal = FlightRegimes[static_cast<std::size_t>(regimes[k])].C;
        std::vector<std::array<double, 5>> sets(end - first);
        for (std::uint64_t i = first; i < end; ++i)
            DrawCoefficients(nominal, s.spread_percent, s.seed, i, sets[i - first].data());
        slots[c % window] = FlyWithCoefficients(ratios, sets, r);
        if (done)
            done->fetch_add(end - first, std::memory_order_relaxed);
    };
    work.emit = [&](std::uint64_t c) {
        TRegimeRobustness& out = result[static_cast<std::size_t>(c / chunks_per_regime)];
        for (const TRegimeFigures& f : slots[c % window]) {
            out.meeting += f.meets;
            if (f.error != TMathError::None) {
                ++out.errors;
                continue;
            }
            auto worse = [](std::optional<double>& worst, const std::optional<double>& v) {
                if (v && (!worst || *v > *worst || std::isnan(*v)))
                    worst = v;
            };
            worse(out.worst_overshoot_percent, f.metrics.overshoot_percent);
            worse(out.worst_settling_5_s, f.metrics.settling_time_5_s);
        }
    };
    RunOrderedWork(work, threads, window, cancel);
    if (cancel && cancel->load())
        return std::nullopt;
    for (TRegimeRobustness& out : result)
        out.share_percent =
            n > 0 ? static_cast<double>(out.meeting) * 100.0 / static_cast<double>(n) : 0.0;
    return result;
}

} // namespace pitchap
