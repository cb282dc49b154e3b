// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of Monte Carlo samples: one sample in the SIMD lanes (simulation and
// figures), a whole engine run per sample (draws, lanes, summary and its
// percentile pass), and the engine on one thread against two; the
// robustness check of a set tuned for all regimes, as many samples as one
// engine run.
#include "core/model/gear_ratio_design.h"
#include "core/tuning/regime_robustness.h"
#include "core/uncertainty/coefficient_draws.h"
#include "core/uncertainty/monte_carlo.h"
#include "core/uncertainty/simd_simulation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pitchap;

TMonteCarloSettings PresetZero(std::uint64_t samples, int threads) {
    TMonteCarloSettings s;
    double c[5] = {0.762, 15.45, 2.83, 0.841, 0.309};
    std::copy(c, c + 5, s.nominal);
    TController().CalcParam(c[0], c[1], c[2], c[3], c[4], s.mu, s.iv, s.nu, s.Tnu);
    s.seed = 1;
    s.samples = samples;
    s.threads = threads;
    return s;
}

// Time per sample: the lanes run kSimdLanes samples per call.
void BM_MonteCarloSampleInLanes(benchmark::State& state) {
    const TMonteCarloSettings s = PresetZero(0, 1);
    std::uint64_t i = 0;
    for (auto _ : state) {
        TLaneArguments args;
        for (int l = 0; l < kSimdLanes; ++l, ++i) {
            double c[5];
            DrawCoefficients(s.nominal, s.spread_percent, s.seed, i, c);
            args.Set(l, c, s.mu, s.iv, s.nu);
        }
        TLaneOutcome out[kSimdLanes];
        SimulateLanes(args, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kSimdLanes);
}
BENCHMARK(BM_MonteCarloSampleInLanes);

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

// 8 regimes x 1024 samples, every sample's figures exact and checked, one
// thread; the set is regime 0's design.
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
