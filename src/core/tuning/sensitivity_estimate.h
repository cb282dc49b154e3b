// SPDX-License-Identifier: GPL-3.0-or-later
// A quick lower estimate of Ms = sup |S(jw)| for a search that evaluates
// thousands of loops: the largest |S| on a fixed logarithmic grid. It never
// exceeds the true peak (RobustnessPeaks); a search that takes a design
// checks it with the true peak.
#pragma once

#include "core/analysis/closed_loop_model.h"

namespace pitchap {

// The largest |S(jw)| over 97 frequencies from 0.01 to 100 rad/s (24 per
// decade), and 1 (the limit at infinity) when that is larger.
double SensitivityPeakEstimate(const TDesign& d);

} // namespace pitchap
