// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the checked core beside the same work done the plain way:
//   design + simulation   vs  the Euler loop on raw doubles, no checks;
//   writing the points file vs the same lines formatted by std::to_chars and
//                           stored whole (new file, sync, rename) unchecked;
//   the chart's reduction of the samples vs one plain pass over them;
//   the closed-loop analysis of one design, the 64-flight regime cross
//   table and one tuning update (Euler run with the peak command, exact
//   response, poles, margins, robustness peaks and disk margin, stability
//   ranges, a 200-value root locus, a 400-point frequency response) vs one
//   design + simulation;
//   one gear-ratio set tuned for all eight regimes vs one design +
//   simulation, and its robustness check vs as many Monte Carlo samples;
//   the peak memory of pitchap-cli --batch on hostile input (a 10 MB line,
//   30 MB of NUL bytes) vs on one design line.
// After the runs, prints each ratio beside its target (from the medians when
// run with --benchmark_repetitions=N).
#include "core/analysis/closed_loop_analysis.h"
#include "core/analysis/regime_cross_table.h"
#include "core/files/points_file.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"
#include "core/plot/line_reduction.h"
#include "core/tuning/regime_tuning.h"
#include "core/tuning/tuning_update.h"
#include "core/uncertainty/simd_simulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <numbers>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace pitchap;

double kPreset[5] = {0.762, 15.45, 2.83, 0.841, 0.309};

TCoefficients Preset() {
    return {kPreset[0], kPreset[1], kPreset[2], kPreset[3], kPreset[4]};
}

void BM_DesignAndSimulation(benchmark::State& state) {
    TSampleArray Teta;
    for (auto _ : state) {
        SimulateStepResponse(DesignFor(Preset()), Teta);
        benchmark::DoNotOptimize(Teta);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DesignAndSimulation);

// The same Euler loop with nothing checked, on gear ratios designed once.
void BM_RawEulerLoop(benchmark::State& state) {
    const TDesign d = DesignFor(Preset());
    double mu = d.mu;
    const double iv = d.iv, nu = d.nu;
    static double Teta[10000];
    for (auto _ : state) {
        const double C1 = d.C1, C2 = d.C2, C3 = d.C3, C4 = d.C4, C5 = d.C5;
        benchmark::DoNotOptimize(mu);
        const double H = (10.0 - 0.0) / 1000.0;
        double Wz = 0, Al = std::numbers::pi / 180.0, X1 = 0, X2 = -1;
        Teta[0] = Al;
        for (int I = 1; I < 10000; ++I) {
            const double WzPr = Wz, AlPr = Al, X1Pr = X1, X2Pr = X2;
            Wz = ((((((-WzPr) * ((C3 * mu) + (C1 + C5))) - ((C2 - (C4 * C5)) * AlPr)) -
                    ((C3 * nu) * X1Pr)) -
                   ((C3 * iv) * X2Pr)) *
                  H) +
                 WzPr;
            X1 = (H * X2Pr) + X1Pr;
            Al = ((WzPr - (AlPr * C4)) * H) + AlPr;
            X2 = (H * WzPr) + X2Pr;
            Teta[I] = X2 + 1;
        }
        benchmark::DoNotOptimize(Teta);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RawEulerLoop);

std::string BenchFile() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/pitchap-bench-456.txt";
}

TSampleArray SimulatedPreset() {
    TSampleArray Teta;
    SimulateStepResponse(DesignFor(Preset()), Teta);
    return Teta;
}

void BM_WritePointsFile(benchmark::State& state) {
    const TSampleArray Teta = SimulatedPreset();
    const std::string path = BenchFile();
    for (auto _ : state)
        WritePointsFile(path, Teta, TFormatSettings{});
    std::remove(path.c_str());
}
BENCHMARK(BM_WritePointsFile);

// The same lines, each number by std::to_chars at 15 significant digits,
// collected in one buffer and stored as a whole file is: written in one go
// to a new file beside the target, synced to the disk, renamed over the
// target. Nothing is checked.
void BM_ToCharsPointsFile(benchmark::State& state) {
    const TSampleArray Teta = SimulatedPreset();
    const std::string path = BenchFile();
    const std::string new_path = path + ".new";
    std::string text;
    for (auto _ : state) {
        text.clear();
        text += "Точки графика:\r\n";
        char line[64];
        for (int k = 1; k <= TSampleArray::Count; ++k) {
            char* p = std::to_chars(line, line + sizeof line, k).ptr;
            p = std::copy_n("    ", 4, p);
            p = std::to_chars(p, line + sizeof line, Teta[k], std::chars_format::general, 15).ptr;
            *p++ = '\r';
            *p++ = '\n';
            text.append(line, static_cast<std::size_t>(p - line));
        }
        const int fd = ::open(new_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        benchmark::DoNotOptimize(::fsync(fd));
        ::close(fd);
        benchmark::DoNotOptimize(std::rename(new_path.c_str(), path.c_str()));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ToCharsPointsFile);

void BM_StepMetrics(benchmark::State& state) {
    const TSampleArray Teta = SimulatedPreset();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeStepMetrics(Teta));
}
BENCHMARK(BM_StepMetrics);

// One plain pass over the samples: their maximum.
void BM_PlainPass(benchmark::State& state) {
    const TSampleArray Teta = SimulatedPreset();
    for (auto _ : state) {
        double peak = Teta[1];
        for (double h : Teta)
            peak = h > peak ? h : peak;
        benchmark::DoNotOptimize(peak);
    }
}
BENCHMARK(BM_PlainPass);

// What the chart draws of a response: the samples reduced to a plot 475
// pixels wide, as after a Build.
void BM_ReduceLine(benchmark::State& state) {
    const TSampleArray Teta = SimulatedPreset();
    TPixelColumns columns;
    columns.x_min = 0.0;
    columns.x_max = 100.0;
    columns.left = 60.0;
    columns.width = 475.0;
    std::vector<int> indices;
    for (auto _ : state) {
        ReduceLine(
            TSampleArray::Count, [](int i) { return static_cast<double>(i) * 0.01; },
            [&Teta](int i) { return Teta[i + 1]; }, columns, indices);
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_ReduceLine);

// Everything the analysis shows for one design, its Euler run given.
void BM_AnalyseDesign(benchmark::State& state) {
    const TSampleArray Teta = SimulatedPreset();
    const TDesign d = DesignFor(Preset());
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseDesign(d, &Teta));
}
BENCHMARK(BM_AnalyseDesign);

// What a tuning view redraws after a slider step: iv moved by hand.
void BM_TuningUpdate(benchmark::State& state) {
    TTuningRequest request;
    request.design = DesignWithHandSetRatios(TCoefficients::Of(kPreset), {});
    request.design.loop.iv *= 1.01;
    request.locus_ratio = TGearRatio::Iv;
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateTuning(request));
}
BENCHMARK(BM_TuningUpdate);

// One set for all eight regimes with the default requirements, one thread
// (pitchap-cli --tune-regimes without the robustness check).
void BM_TuneRegimes(benchmark::State& state) {
    TRegimeTuningSettings s;
    s.threads = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(TuneForRegimes(s));
}
BENCHMARK(BM_TuneRegimes)->UseRealTime();

void BM_RegimeCrossTable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeRegimeCrossTable());
}
BENCHMARK(BM_RegimeCrossTable);

// Starts a program with its output sent to /dev/null and waits for it;
// returns its peak resident set in MB (0 if it could not be started).
double RunProcess(const char* path, std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>(path)};
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    double peak_mb = 0;
    if (::posix_spawn(&pid, path, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return peak_mb;
}

void BM_CliAllPresets(benchmark::State& state) {
    for (auto _ : state)
        RunProcess(PITCHAP_CLI_PATH, {"--all-presets"});
}
BENCHMARK(BM_CliAllPresets)->UseRealTime();

// Peak memory of pitchap-cli --batch (arg: 0 a file of one design line, 1
// one line of 10 MB of fields, 2 30 MB of NUL bytes and no line end): the
// counter peak_rss_MB, the process's maximum resident set. A line is read up
// to its limit and its rest passed over, so the hostile inputs cost what one
// design line costs.
void BM_CliBatchPeakMemory(benchmark::State& state) {
    char path[] = "/tmp/pitchap-batch-benchmark-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    // Written in pieces: the benchmark's own peak memory is carried into the
    // spawned process's figure, so it must stay small.
    std::string piece;
    int pieces = 1;
    switch (state.range(0)) {
    case 0:
        piece = "0.762 15.45 2.83 0.841 0.309\n";
        break;
    case 1:
        for (int i = 0; i < 50000; ++i)
            piece += "1 ";
        pieces = 100;
        break;
    default:
        piece.assign(300000, '\0');
        pieces = 100;
    }
    bool written = true;
    for (int i = 0; i < pieces; ++i)
        written &= ::write(fd, piece.data(), piece.size()) == static_cast<ssize_t>(piece.size());
    ::close(fd);
    double peak_mb = 0;
    for (auto _ : state)
        if (written)
            peak_mb = std::max(peak_mb,
                               RunProcess(PITCHAP_CLI_PATH, {"--batch", path, "--threads", "1"}));
    ::unlink(path);
    state.counters["peak_rss_MB"] = peak_mb;
}
BENCHMARK(BM_CliBatchPeakMemory)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->UseRealTime();

// The start-up floor: a process of the same build that only starts and exits.
void BM_EmptyProcess(benchmark::State& state) {
    for (auto _ : state)
        RunProcess(PITCHAP_EMPTY_PROCESS_PATH, {});
}
BENCHMARK(BM_EmptyProcess)->UseRealTime();

// Collects the times so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.benchmark_name(); // "BM_X", "BM_X/real_time_median", ...
            if (const auto slash = name.find("/real_time"); slash != std::string::npos)
                name.erase(slash, std::string("/real_time").size());
            time_ns_[name] = run.GetAdjustedRealTime();
            if (const auto it = run.counters.find("peak_rss_MB"); it != run.counters.end())
                peak_mb_[name] = it->second;
        }
    }
    // The median of repeated runs (--benchmark_repetitions) where there is one.
    std::optional<double> Time(const std::string& name) const {
        for (const std::string& key : {name + "_median", name})
            if (const auto it = time_ns_.find(key); it != time_ns_.end())
                return it->second;
        return std::nullopt;
    }

    void PrintRatio(const char* what, const char* measured, const char* baseline, double target) {
        const auto m = Time(measured), b = Time(baseline);
        if (!m || !b)
            return;
        const double ratio = *m / *b;
        std::printf("%-34s %6.2fx its baseline (target <= %.1fx) %s\n", what, ratio, target,
                    ratio <= target ? "ok" : "MISSED");
    }

    // A speed-up: the baseline's time per item over the measured one's, where
    // the measured run does `items` items per iteration.
    void PrintSpeedup(const char* what, const char* measured, double items, const char* baseline,
                      double baseline_items, double target) {
        const auto m = Time(measured), b = Time(baseline);
        if (!m || !b)
            return;
        const double ratio = (*b / baseline_items) / (*m / items);
        std::printf("%-34s %6.2fx its baseline (target >= %.1fx) %s\n", what, ratio, target,
                    ratio >= target ? "ok" : "MISSED");
    }

    void PrintRatio(const char* what, const char* measured, const char* baseline) {
        const auto m = Time(measured), b = Time(baseline);
        if (m && b)
            std::printf("%-34s %6.2fx its baseline\n", what, *m / *b);
    }

    void PrintTimes(const char* what, const char* measured, const char* floor) {
        const auto m = Time(measured), f = Time(floor);
        if (!m || !f)
            return;
        std::printf("%-34s %6.2f ms, an empty process %.2f ms\n", what, *m / 1e6, *f / 1e6);
    }

    // Peak memory beside that of a baseline run.
    void PrintMemory(const char* what, const char* measured, const char* baseline, double target) {
        const auto m = peak_mb_.find(measured), b = peak_mb_.find(baseline);
        if (m == peak_mb_.end() || b == peak_mb_.end())
            return;
        const double ratio = m->second / b->second;
        std::printf("%-34s %6.2fx its baseline, %.1f MB (target <= %.1fx) %s\n", what, ratio,
                    m->second, target, ratio <= target ? "ok" : "MISSED");
    }

private:
    std::map<std::string, double> time_ns_;
    std::map<std::string, double> peak_mb_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("design + simulation", "BM_DesignAndSimulation", "BM_RawEulerLoop", 1.3);
    reporter.PrintRatio("points file", "BM_WritePointsFile", "BM_ToCharsPointsFile", 1.1);
    reporter.PrintRatio("step metrics", "BM_StepMetrics", "BM_PlainPass", 2.0);
    reporter.PrintRatio("line reduction for the chart", "BM_ReduceLine", "BM_PlainPass");
    reporter.PrintRatio("closed-loop analysis", "BM_AnalyseDesign", "BM_DesignAndSimulation", 3.0);
    reporter.PrintRatio("tuning update", "BM_TuningUpdate", "BM_DesignAndSimulation", 20.0);
    reporter.PrintRatio("tuning for all regimes (1 thread)", "BM_TuneRegimes",
                        "BM_DesignAndSimulation", 20000.0);
    reporter.PrintRatio("robustness check, 8 x 1024", "BM_RegimeRobustness", "BM_MonteCarloRun/1",
                        1.5);
    // Each robust tuning flies at most 600 robustness checks' worth.
    reporter.PrintRatio("robust fixed set, 8 x 200", "BM_RobustFixedSet", "BM_RegimeRobustness1000",
                        600.0);
    reporter.PrintRatio("robust schedule, 8 x 200", "BM_RobustSchedule", "BM_RegimeRobustness1000",
                        600.0);
    reporter.PrintRatio("regime cross table (64 runs)", "BM_RegimeCrossTable",
                        "BM_DesignAndSimulation", 80.0);
    reporter.PrintSpeedup("Monte Carlo sample, SIMD lanes", "BM_MonteCarloSampleInLanes/0",
                          kLaneBatch, "BM_DesignAndSimulation", 1, 25.0);
    reporter.PrintRatio("lanes with the envelope", "BM_MonteCarloSampleInLanes/1",
                        "BM_MonteCarloSampleInLanes/0", 1.5);
    reporter.PrintSpeedup("Monte Carlo sample, whole run", "BM_MonteCarloRun/1", 8192,
                          "BM_DesignAndSimulation", 1, 2.0);
    reporter.PrintSpeedup("Monte Carlo, 2 threads vs 1", "BM_MonteCarloRun/2", 1,
                          "BM_MonteCarloRun/1", 1, 1.9);
    reporter.PrintRatio("Monte Carlo run with the envelope", "BM_MonteCarloRunWithEnvelope",
                        "BM_MonteCarloRun/1", 1.5);
    // At most 1.1 times the time per sample of the smaller run.
    reporter.PrintSpeedup("Monte Carlo, 262144 samples", "BM_MonteCarloRunLarge", 262144,
                          "BM_MonteCarloRun/1", 8192, 1.0 / 1.1);
    reporter.PrintTimes("pitchap-cli --all-presets", "BM_CliAllPresets", "BM_EmptyProcess");
    reporter.PrintMemory("--batch, a 10 MB line of fields", "BM_CliBatchPeakMemory/1/iterations:3",
                         "BM_CliBatchPeakMemory/0/iterations:3", 1.5);
    reporter.PrintMemory("--batch, 30 MB of NUL bytes", "BM_CliBatchPeakMemory/2/iterations:3",
                         "BM_CliBatchPeakMemory/0/iterations:3", 1.5);
    benchmark::Shutdown();
    return 0;
}
