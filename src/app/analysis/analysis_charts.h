// SPDX-License-Identifier: GPL-3.0-or-later
// What the charts of the analysis window show, from the analysis of a
// design: the columns of data and the marks of each chart.
#pragma once

#include "app/analysis/build_analysis.h"
#include "app/chart/plane_chart_data.h"
#include "core/analysis/regime_cross_table.h"
#include "core/text/format_settings.h"

namespace pitchap {

// The closed-loop poles in the plane of λ (Im over Re), with the imaginary
// axis that bounds the stable half-plane.
TPlaneChartData PoleMapData(const TClosedLoopPoles& poles);
// Magnitude |L(jω)| in dB over ω, with the 0 dB line, the gain crossover
// and, where there is one, the phase crossover with the gain margin.
TPlaneChartData BodeMagnitudeData(const TBuildAnalysis& analysis, const TFormatSettings& format);
// Phase arg L(jω) in degrees over ω, with the -180° line, the phase
// crossover and the gain crossover with the phase margin.
TPlaneChartData BodePhaseData(const TBuildAnalysis& analysis, const TFormatSettings& format);
// The same of any loop, over its Bode points (at least two). The marks' names
// write their figures under format.
TPlaneChartData BodeMagnitudeData(const std::vector<TBodePoint>& bode, const TLoopMargins& margins,
                                  const TFormatSettings& format);
TPlaneChartData BodePhaseData(const std::vector<TBodePoint>& bode, const TLoopMargins& margins,
                              const TFormatSettings& format);
// How the Bode phase of a loop is shown: arg L starts at its principal
// value, but a loop with two integrators starts at -180°, not +180°, the
// way an engineer reads it. The shift (0 or -360°) for a curve so starting.
double BodePhaseShift(double first_phase_deg);
// The exact response and the Euler run (when it completed) over t, and
// their difference on the right axis. A response that diverges is shown
// until a little after |h| passes 10.
TPlaneChartData EulerAndExactData(const TBuildAnalysis& analysis);
// The Euler runs of the eight regimes, each with its own design.
TPlaneChartData RegimeResponsesData(const TRegimeCrossTable& table);

} // namespace pitchap
