// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of Monte Carlo samples: one sample in the SIMD lanes (simulation and
// figures, with and without the envelope), a whole engine run per sample
// (draws, lanes, summary; with the envelope; with more samples than a
// percentile pass once kept), the engine on one thread against two, and the
// robustness check of a set tuned for all regimes, as many samples as one
// engine run.
#include "core/model/gear_ratios.h"
#include "core/tuning/regime_robustness.h"
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/monte_carlo.h"
#include "core/uncertainty/response_envelope.h"
#include "core/uncertainty/simd_simulation.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace pitchap;

TMonteCarloSettings PresetZero(std::uint64_t samples, int threads) {
    TMonteCarloSettings s;
    double c[5] = {0.762, 15.45, 2.83, 0.841, 0.309};
    std::copy(c, c + 5, s.nominal);
    const TGearRatios g = DesignGearRatios(TCoefficients{c[0], c[1], c[2], c[3], c[4]});
    s.mu = g.mu, s.iv = g.iv, s.nu = g.nu, s.Tnu = g.Tnu;
    s.seed = 1;
    s.samples = samples;
    s.threads = threads;
    return s;
}

// Time per sample: the lanes run kLaneBatch samples per call, as the
// engine runs them (arg: 1 with the envelope, 0 without).
void BM_MonteCarloSampleInLanes(benchmark::State& state) {
    const TMonteCarloSettings s = PresetZero(0, 1);
    const bool envelope = state.range(0) != 0;
    std::vector<double> lowest(TSampleArray::Count), highest(TSampleArray::Count);
    std::uint64_t i = 0;
    for (auto _ : state) {
        TLaneArguments args[kLaneGroups];
        for (int l = 0; l < kLaneBatch; ++l, ++i) {
            double c[5];
            DrawCoefficients(s.nominal, s.spread_percent, s.seed, i, c);
            args[l / kSimdLanes].Set(l % kSimdLanes, c, s.mu, s.iv, s.nu);
        }
        TLaneOutcome out[kLaneBatch];
        SimulateLaneGroups(args, kLaneGroups, out, envelope ? lowest.data() : nullptr,
                           envelope ? highest.data() : nullptr);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(lowest.data());
    }
    state.SetItemsProcessed(state.iterations() * kLaneBatch);
}
BENCHMARK(BM_MonteCarloSampleInLanes)->Arg(0)->Arg(1);

// A whole run of the engine (arg: threads), 8192 samples; real time.
void BM_MonteCarloRun(benchmark::State& state) {
    const TMonteCarloSettings s = PresetZero(8192, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TMonteCarloProgress progress;
        benchmark::DoNotOptimize(RunMonteCarlo(s, progress));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.samples));
}
BENCHMARK(BM_MonteCarloRun)->Arg(1)->Arg(2)->UseRealTime();

// The same run on one thread gathering the envelope too (as the window does).
void BM_MonteCarloRunWithEnvelope(benchmark::State& state) {
    const TMonteCarloSettings s = PresetZero(8192, 1);
    for (auto _ : state) {
        TMonteCarloProgress progress;
        TResponseEnvelope envelope;
        benchmark::DoNotOptimize(RunMonteCarlo(s, progress, {}, &envelope));
        benchmark::DoNotOptimize(envelope);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.samples));
}
BENCHMARK(BM_MonteCarloRunWithEnvelope)->UseRealTime();

// A run of more settled samples than the percentiles once kept without a
// second pass over the samples, on one thread; its time per sample against
// the run above shows that it takes one pass.
void BM_MonteCarloRunLarge(benchmark::State& state) {
    const TMonteCarloSettings s = PresetZero(262144, 1);
    for (auto _ : state) {
        TMonteCarloProgress progress;
        benchmark::DoNotOptimize(RunMonteCarlo(s, progress));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.samples));
}
BENCHMARK(BM_MonteCarloRunLarge)->UseRealTime();

// 8 regimes x 1024 samples, every sample flown and checked against the
// requirements, one thread; the set is regime 0's design.
void BM_RegimeRobustness(benchmark::State& state) {
    const TMonteCarloSettings preset = PresetZero(0, 1);
    TRegimeRobustnessSettings s;
    s.samples_per_regime = 1024;
    s.threads = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RegimeRobustness({preset.mu, preset.iv, preset.nu}, {0, 1, 2, 3, 4, 5, 6, 7}, {}, s));
    state.SetItemsProcessed(state.iterations() * 8192);
}
BENCHMARK(BM_RegimeRobustness)->UseRealTime();

} // namespace
