// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a tuning view redraws after one gear ratio moved, in one call:
// the Euler run with its figures and peak command, the closed-loop analysis
// (poles, margins, the exact response), the robustness peaks, the stability
// ranges of all three ratios, the root locus of one ratio and the frequency
// response.
#pragma once

#include "core/analysis/closed_loop_analysis.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"
#include "core/tuning/frequency_response.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/hand_set_design.h"
#include "core/tuning/robustness_peaks.h"
#include "core/tuning/root_locus.h"
#include "core/tuning/stability_ranges.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pitchap {

struct TTuningRequest {
    TTunedDesign design;
    TGearRatio locus_ratio = TGearRatio::Mu;
    // The locus runs from 0 to locus_end; 0 takes RootLocusEnd of the
    // ratio's current and designed values.
    double locus_end = 0;
    int locus_count = 200;
    double omega_from_rad_s = 1e-3, omega_to_rad_s = 1e3;
    int frequency_count = 400;
};

struct TTuningUpdate {
    TTunedDesign design;
    // The Euler run as the program simulates it; null, with the error's
    // message, when an arithmetic error ended it or a sample of it is not a
    // finite number ("Invalid floating point operation").
    std::shared_ptr<const TSampleArray> euler;
    std::optional<std::string> euler_error;
    TStepMetrics euler_metrics;                 // of a completed run
    std::optional<double> peak_command;         // of a completed run
    TClosedLoopAnalysis analysis;               // poles, margins, exact response
    std::optional<TRobustnessPeaks> robustness; // for a stable loop
    // Indexed by TGearRatio: mu, iv, nu.
    std::array<std::vector<TStabilityInterval>, 3> stability_ranges;
    TRootLocus root_locus;
    std::vector<TFrequencyPoint> frequency_response;

    const std::vector<TStabilityInterval>& RangesOf(TGearRatio g) const {
        return stability_ranges[static_cast<std::size_t>(g)];
    }
};

// What the requirements need of one design: the Euler run with its figures
// and peak command, the loop's analysis and the robustness peaks; no
// stability ranges, locus or frequency response. Raises nothing, like
// UpdateTuning.
TTuningUpdate FlyDesign(const TTunedDesign& design);

// Raises nothing: a failed Euler run is reported in the result.
TTuningUpdate UpdateTuning(const TTuningRequest& request);

} // namespace pitchap
