// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/closed_loop_analysis.h"

#include "core/analysis/euler_accuracy.h"
#include "core/analysis/exact_response.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {

TClosedLoopAnalysis AnalyseDesign(const TDesign& d, const TSampleArray* euler) {
    TClosedLoopAnalysis a;
    a.design = d;
    a.poles = ClosedLoopPoles(d);
    a.margins = ComputeLoopMargins(d, a.poles.stable);
    // The exact response is held in a shared_ptr so that the analysis can hand it out without
    // copying. It is filled before the finiteness check and the Euler comparison, which both read
    // it.
    auto exact = std::make_shared<TSampleArray>();
    ExactStepResponse(d, *exact);
    // Any overflowed sample leaves exact_metrics at its defaults, with only the final value marked
    // NaN.
    a.exact_finite =
        std::all_of(exact->begin(), exact->end(), [](double h) { return std::isfinite(h); });
    if (a.exact_finite)
        a.exact_metrics = ComputeStepMetrics(*exact);
    else
        a.exact_metrics.final_value = std::numeric_limits<double>::quiet_NaN();
    a.euler_growth = EulerGrowthFactor(a.poles, SimulationStep);
    // Without an Euler run, euler_max_error stays empty.
    if (euler)
        a.euler_max_error = EulerMaxError(*euler, *exact);
    a.exact = std::move(exact);
    return a;
}

} // namespace pitchap
