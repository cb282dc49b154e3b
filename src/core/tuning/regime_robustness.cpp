// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/regime_robustness.h"

#include "core/analysis/closed_loop_poles.h"
#include "core/analysis/loop_margins.h"
#include "core/model/flight_regimes.h"
#include "core/tuning/requirement_screen.h"
#include "core/tuning/robustness_peaks.h"
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/ordered_work.h"
#include "core/uncertainty/simd_simulation.h"

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// Samples per chunk of work: a few lane batches.
constexpr std::uint64_t kChunkSamples = 4 * kLaneBatch;

// What the robustness counts of one sample.
struct TSampleVerdict {
    // Only what the aggregation reads is kept per sample, not the full figures.
    TMathError error = TMathError::None;
    std::optional<double> overshoot_percent, settling_5_s;
    bool meets = false;
    // This stays all false for a sample that meets, because MissedRequirements runs only for the
    // others.
    std::array<bool, RequirementCount> missed{}; // of a sample that does not meet
};

// Which requirements a sample that failed the screen misses, by its exact
// figures (the screen gives the verdict alone).
std::array<bool, RequirementCount> MissedRequirements(const TDesign& d, const TLaneOutcome& out,
                                                      double peak_command,
                                                      const TDesignRequirements& r) {
    // This is the full analysis with exact robustness peaks rather than the screen. It is paid
    // only for failing samples, which keeps the common case cheap.
    const bool ran = out.error == TMathError::None;
    const TClosedLoopPoles poles = ClosedLoopPoles(d);
    const auto checks =
        CheckRequirements(ran ? std::optional<TStepMetrics>(out.metrics) : std::nullopt,
                          ran ? std::optional<double>(peak_command) : std::nullopt, poles,
                          ComputeLoopMargins(d, poles.stable), RobustnessPeaks(d), r);
    std::array<bool, RequirementCount> missed{};
    for (std::size_t k = 0; k < checks.size(); ++k)
        missed[k] = !checks[k].met;
    return missed;
}

// Samples [first, end) of one regime, in lane batches.
std::vector<TSampleVerdict> FlySamples(const TGearRatios& ratios, const double nominal[5],
                                       const TDesignRequirements& r,
                                       const TRegimeRobustnessSettings& s, std::uint64_t first,
                                       std::uint64_t end) {
    // verdicts[i] holds sample first + i.
    std::vector<TSampleVerdict> verdicts(end - first);
    for (std::uint64_t batch = first; batch < end; batch += kLaneBatch) {
        const int count = static_cast<int>(std::min<std::uint64_t>(kLaneBatch, end - batch));
        // groups is the count of lanes rounded up to whole vector groups. The padding lanes of the
        // last group fly a copy of lane 0.
        const int groups = (count + kSimdLanes - 1) / kSimdLanes;
        TLaneArguments args[kLaneGroups];
        double C[kLaneBatch][5];
        for (int l = 0; l < groups * kSimdLanes; ++l) {
            // Unused lanes fly a copy of the first.
            if (l < count)
                DrawCoefficients(nominal, s.spread_percent, s.seed,
                                 batch + static_cast<std::uint64_t>(l), C[l]);
            args[l / kSimdLanes].Set(l % kSimdLanes, C[l < count ? l : 0], ratios.mu, ratios.iv,
                                     ratios.nu);
        }
        TLaneOutcome out[kLaneBatch];
        double peak_command[kLaneBatch] = {};
        SimulateLaneGroups(args, groups, out, nullptr, nullptr, peak_command);
        for (int l = 0; l < count; ++l) {
            TSampleVerdict& v = verdicts[batch - first + static_cast<std::uint64_t>(l)];
            const TDesign d{{C[l][0], C[l][1], C[l][2], C[l][3], C[l][4]},
                            {ratios.mu, ratios.iv, ratios.nu}};
            v.error = out[l].error;
            if (v.error == TMathError::None) {
                const TStepMetrics& m = out[l].metrics;
                v.overshoot_percent = m.overshoot_percent;
                v.settling_5_s = m.settling_time_5_s;
                // The response first (it settles: the limit on the time is
                // infinite here), the loop only for a sample still in the
                // running.
                v.meets = m.overshoot_percent && *m.overshoot_percent <= r.overshoot_percent_max &&
                          m.settling_time_5_s && *m.settling_time_5_s <= r.settling_time_5_s_max &&
                          peak_command[l] <= r.peak_command_max && MeetsLoopRequirements(d, r);
            }
            // Errored runs and screen failures both get their misses itemised.
            if (!v.meets)
                v.missed = MissedRequirements(d, out[l], peak_command[l], r);
        }
    }
    return verdicts;
}

} // namespace

std::optional<TRequirement> MostMissed(const TRegimeRobustness& r) {
    // max_element returns the first of equal maxima, which is what makes the tie rule "the first
    // of equals". For example, counts {3, 5, 5, ...} give index 1.
    const auto most = std::max_element(r.missed.begin(), r.missed.end());
    if (*most == 0)
        return std::nullopt;
    return static_cast<TRequirement>(most - r.missed.begin());
}

std::optional<std::vector<TRegimeRobustness>>
RegimeRobustness(const TGearRatios& ratios, const std::vector<int>& regimes,
                 const TDesignRequirements& requirements, const TRegimeRobustnessSettings& s,
                 const std::atomic<bool>* cancel, std::atomic<std::uint64_t>* done) {
    // Every sample is judged against the relaxed limits, the same ones the regime figures use.
    const TDesignRequirements r = RegimeRequirements(requirements);
    const std::uint64_t n = s.samples_per_regime;
    // This is a rounded-up division. Chunks are numbered regime by regime, so chunk c belongs to
    // regime c / chunks_per_regime and covers its (c % chunks_per_regime)-th run of kChunkSamples
    // samples.
    const std::uint64_t chunks_per_regime = (n + kChunkSamples - 1) / kChunkSamples;
    const std::uint64_t chunks = chunks_per_regime * regimes.size();
    const int threads = std::max(1, s.threads);
    // Chunk c and chunk c + window share a slot. Chunk c's verdicts must be emitted before c +
    // window is flown, which is what the window passed to RunOrderedWork is for.
    const std::uint64_t window = 4 * static_cast<std::uint64_t>(threads);

    std::vector<TRegimeRobustness> result(regimes.size());
    for (std::size_t k = 0; k < regimes.size(); ++k)
        result[k].regime = regimes[k], result[k].samples = n;
    std::vector<std::vector<TSampleVerdict>> slots(window);

    TOrderedWork work;
    work.claim = [&](std::uint64_t c) { return c < chunks; };
    work.work = [&](std::uint64_t c, int) {
        const std::size_t k = static_cast<std::size_t>(c / chunks_per_regime);
        const std::uint64_t first = (c % chunks_per_regime) * kChunkSamples;
        // end is clipped to n so that the last chunk of a regime stops at its sample count.
        const std::uint64_t end = std::min(n, first + kChunkSamples);
        const double* nominal = FlightRegimes[static_cast<std::size_t>(regimes[k])].C;
        slots[c % window] = FlySamples(ratios, nominal, r, s, first, end);
        // The relaxed increment is enough because the counter only feeds a progress display.
        if (done)
            done->fetch_add(end - first, std::memory_order_relaxed);
    };
    // Emitting in chunk order makes the sums and worst values the same bits whatever the thread
    // count.
    work.emit = [&](std::uint64_t c) {
        TRegimeRobustness& out = result[static_cast<std::size_t>(c / chunks_per_regime)];
        for (const TSampleVerdict& f : slots[c % window]) {
            // Misses are counted before the error check, so errored samples still add their missed
            // response requirements.
            out.meeting += f.meets;
            for (std::size_t k = 0; k < f.missed.size(); ++k)
                out.missed[k] += f.missed[k];
            if (f.error != TMathError::None) {
                ++out.errors;
                continue;
            }
            auto worse = [](std::optional<double>& worst, const std::optional<double>& v) {
                // A NaN figure takes the place of the worst value. It then stays, because no
                // comparison against NaN is true and only a later NaN replaces it.
                if (v && (!worst || *v > *worst || std::isnan(*v)))
                    worst = v;
            };
            worse(out.worst_overshoot_percent, f.overshoot_percent);
            worse(out.worst_settling_5_s, f.settling_5_s);
        }
    };
    RunOrderedWork(work, threads, window, cancel);
    // A cancelled run returns nothing rather than counts over only part of the samples.
    if (cancel && cancel->load())
        return std::nullopt;
    for (TRegimeRobustness& out : result)
        out.share_percent =
            n > 0 ? static_cast<double>(out.meeting) * 100.0 / static_cast<double>(n) : 0.0;
    return result;
}

} // namespace pitchap
