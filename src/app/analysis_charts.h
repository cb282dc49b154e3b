// The charts of the analysis window, drawn from the analysis of a design:
// each function replaces everything the chart showed with its new lines,
// axes and legend.
#pragma once

#include "build_analysis.h"
#include "regime_cross_table.h"

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace pitchap {

// The closed-loop poles in the plane of λ, with the imaginary axis that
// bounds the stable half-plane.
void ShowPoleMap(QChart* chart, const TClosedLoopPoles& poles);
// Magnitude |L(jω)| in dB over a logarithmic ω axis, with the 0 dB line,
// the gain crossover and, where there is one, the phase crossover with the
// gain margin.
void ShowBodeMagnitude(QChart* chart, const TBuildAnalysis& analysis);
// Phase arg L(jω) in degrees over the same axis, with the -180° line, the
// phase crossover and the gain crossover with the phase margin.
void ShowBodePhase(QChart* chart, const TBuildAnalysis& analysis);
// The Euler run (when it completed) and the exact response h(t), and their
// difference on an axis of its own at the right. A response that diverges
// is shown until a little after |h| passes 10.
void ShowEulerAndExact(QChart* chart, const TBuildAnalysis& analysis);
// The Euler runs of the eight regimes, each with its own design.
void ShowRegimeResponses(QChart* chart, const TRegimeCrossTable& table);

} // namespace pitchap
