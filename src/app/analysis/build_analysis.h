// SPDX-License-Identifier: GPL-3.0-or-later
// What the analysis window shows of one design: the core's analysis of the
// closed loop, the design's own Euler run (or why it failed) with its
// figures, and the Bode diagram over a frequency range that holds the
// loop's poles and crossovers.
#pragma once

#include "core/analysis/closed_loop_analysis.h"
#include "core/analysis/loop_margins.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pitchap {

struct TBuildAnalysis {
    TClosedLoopAnalysis loop;
    // The Euler run as Build makes it; null when it failed, with the
    // error's message in euler_error.
    std::shared_ptr<const TSampleArray> euler;
    std::optional<TStepMetrics> euler_metrics;
    std::string euler_error;
    std::vector<TBodePoint> bode;
};

// Raises nothing: a failed Euler run is part of the result.
TBuildAnalysis AnalyseBuild(const TDesign& design);

// The frequencies of the Bode diagram: whole decades from one below the
// lowest to one above the highest of the poles' natural frequencies and the
// crossovers (0.01 … 100 rad/s when there are none).
struct TFrequencyRange {
    double from_rad_s;
    double to_rad_s;
};
TFrequencyRange BodeRange(const TClosedLoopAnalysis& loop);

} // namespace pitchap
