// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the robust tuning for all eight regimes at 200 tuning draws per
// regime, on one thread: one fixed set, and the schedule (a set per
// regime), each against a robustness check of 1000 samples per regime
// (the fresh draws every robust result is checked on).
#include "core/tuning/regime_robustness.h"
#include "core/tuning/robust_tuning.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pitchap;

TRobustTuningSettings RobustOnOneThread() {
    TRobustTuningSettings s;
    s.robust = true;
    s.samples_per_regime = 200;
    s.search.threads = 1;
    return s;
}

// The nominal tuning's set, checked on 1000 samples in each regime.
void BM_RegimeRobustness1000(benchmark::State& state) {
    TRegimeRobustnessSettings s;
    s.samples_per_regime = 1000;
    s.threads = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RegimeRobustness({2.09563, 4.97293, 0.216807}, {0, 1, 2, 3, 4, 5, 6, 7}, {}, s));
}
BENCHMARK(BM_RegimeRobustness1000)->UseRealTime();

void BM_RobustFixedSet(benchmark::State& state) {
    const TRobustTuningSettings s = RobustOnOneThread();
    for (auto _ : state)
        benchmark::DoNotOptimize(TuneFixedSet(s));
}
BENCHMARK(BM_RobustFixedSet)->UseRealTime();

void BM_RobustSchedule(benchmark::State& state) {
    const TRobustTuningSettings s = RobustOnOneThread();
    for (auto _ : state)
        benchmark::DoNotOptimize(TuneSchedule(s));
}
BENCHMARK(BM_RobustSchedule)->UseRealTime();

} // namespace
