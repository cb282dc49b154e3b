// SPDX-License-Identifier: GPL-3.0-or-later
// Everything known about one design's closed loop: poles, margins, the
// exact response and its figures, and how far the Euler run strays.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/analysis/closed_loop_poles.h"
#include "core/analysis/loop_margins.h"
#include "core/model/sample_array.h"
#include "core/model/step_metrics.h"

#include <memory>
#include <optional>

namespace pitchap {

struct TClosedLoopAnalysis {
    TDesign design;
    TClosedLoopPoles poles;
    TLoopMargins margins;
    std::shared_ptr<const TSampleArray> exact; // h((k - 1) * H), never null
    // Every sample of the exact response is finite. When one is not (it
    // overflowed), the response could not be computed: its figures are all
    // absent and its final value NaN.
    bool exact_finite = true;
    TStepMetrics exact_metrics;
    double euler_growth = 0; // max |1 + lambda*H|; NaN without the poles
    // Largest |Euler - exact| over samples 2 ... 10000; present only when
    // a completed Euler run was given.
    std::optional<double> euler_max_error;
};

// Analyses a design whose gear ratios were computed (the design step
// succeeded). euler is the completed Euler run of the same design, or null
// when there is none (the run failed or was not made). Raises nothing.
TClosedLoopAnalysis AnalyseDesign(const TDesign& d, const TSampleArray* euler = nullptr);

} // namespace pitchap
