// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/build_analysis.h"

#include "core/model/errors.h"
#include "core/model/pitch_simulation.h"

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// The Bode diagram is sampled at this many frequencies between the ends that BodeRange returns.
constexpr int BodePoints = 600;
// Decades beyond the data the axis never reaches.
constexpr double LowestDecade = -4;
constexpr double HighestDecade = 6;

} // namespace

TFrequencyRange BodeRange(const TClosedLoopAnalysis& loop) {
    std::vector<double> frequencies;
    for (const TPole& pole : loop.poles.poles)
        frequencies.push_back(pole.wn_rad_s);
    for (const std::optional<double>& crossover :
         {loop.margins.phase_crossover_rad_s, loop.margins.gain_crossover_rad_s})
        if (crossover)
            frequencies.push_back(*crossover);
    // Each bound starts at the far end of the other's limit, so the first usable frequency moves
    // both of them; if no frequency is usable, low stays above high.
    double low = HighestDecade, high = LowestDecade;
    for (double omega : frequencies)
        if (std::isfinite(omega) && omega > 0) {
            // One decade of margin on each side. For example, a pole at 3 rad/s has log10 ≈ 0.48,
            // which gives low = 0 − 1 = −1 and high = 1 + 1 = 2, so the range is 0.1 … 100 rad/s.
            low = std::min(low, std::floor(std::log10(omega)) - 1);
            high = std::max(high, std::ceil(std::log10(omega)) + 1);
        }
    // This is reached only when no frequency was finite and positive.
    if (low > high)
        return {0.01, 100.0};
    // low stays within −4 … 5 and high within low + 1 … 6, so the range always spans at least one
    // decade.
    low = std::clamp(low, LowestDecade, HighestDecade - 1);
    high = std::clamp(high, low + 1, HighestDecade);
    return {std::pow(10.0, low), std::pow(10.0, high)};
}

TBuildAnalysis AnalyseBuild(const TDesign& d) {
    TBuildAnalysis result;
    auto euler = std::make_shared<TSampleArray>();
    try {
        SimulateStepResponse(d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, *euler);
        result.euler_metrics = ComputeStepMetrics(*euler);
        result.euler = euler;
    } catch (const Exception& error) {
        result.euler_error = error.Message();
    }
    // After a failed run, euler is still null, and AnalyseDesign gets a null pointer.
    result.loop = AnalyseDesign(d, result.euler.get());
    const TFrequencyRange range = BodeRange(result.loop);
    result.bode = BodeDiagram(d, range.from_rad_s, range.to_rad_s, BodePoints);
    return result;
}

} // namespace pitchap
