// SPDX-License-Identifier: GPL-3.0-or-later
// What the charts of the tuning window show, from one tuning update: the
// step response with the requirements' forbidden regions, the pole map with
// the root locus, the Bode diagram, the Nyquist plot and the Nichols chart,
// each with the stored designs beside the tuned one where it compares them.
#pragma once

#include "app/chart/plane_chart_data.h"
#include "app/tuning/compared_design.h"
#include "core/analysis/closed_loop_poles.h"
#include "core/model/sample_array.h"
#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/tuning_update.h"
#include "core/uncertainty/response_envelope.h"

#include <optional>
#include <vector>

namespace pitchap {

// The envelope of the tuned design's responses over drawn aircraft, when
// on: its area is there (in the legend) while the envelope is computed,
// and empty until it is given, so that the chart keeps its series.
struct TEnvelopeBand {
    bool on = false;
    const TResponseEnvelope* envelope = nullptr; // null: not computed yet
};

// The Euler run (when it completed) and the exact response of the tuned
// design, the Build's design dashed (when given), each stored design thin,
// and shaded where the response must not go: above 1 + the overshoot
// allowed, and outside 1 ± 5 % after the settling time allowed. With the
// envelope on, a light band from its lowest to its highest h lies under the
// forbidden regions and the curves (the first area), so that the regions
// show where drawn aircraft fail; h beyond the regions' reach is drawn at
// their edge.
TPlaneChartData TunedResponseData(const TTuningUpdate& u, const TSampleArray* designed,
                                  const std::vector<TComparedDesign>& compared,
                                  const TDesignRequirements& requirements,
                                  const TFormatSettings& format, const TEnvelopeBand& band = {});

// The root locus of the update's ratio, one curve per pole (the points
// joined where each pole moves least), the values where the loop changes
// stability, the tuned poles and the Build's, and shaded where a complex
// pole would be damped less than damping_min (the right half-plane
// included). Every curve point carries the ratio's value there.
TPlaneChartData TuningPoleMapData(const TTuningUpdate& u, const TClosedLoopPoles& designed,
                                  double designed_value, double damping_min,
                                  const TFormatSettings& format);

// |L| in dB with the 0 dB line, the gain crossover and the gain margin;
// with sensitivities also |S| and |T| in dB; each stored design's |L|.
TPlaneChartData TuningBodeMagnitudeData(const TTuningUpdate& u,
                                        const std::vector<TComparedDesign>& compared,
                                        bool sensitivities, const TFormatSettings& format);
// arg L with the -180° line, the phase crossover and the phase margin; each
// stored design's arg L.
TPlaneChartData TuningBodePhaseData(const TTuningUpdate& u,
                                    const std::vector<TComparedDesign>& compared,
                                    const TFormatSettings& format);

// The Nyquist plot shows L only within this distance of the origin.
inline constexpr double NyquistClipRadius = 4.0;

// L(jω) for ω > 0 within NyquistClipRadius (cut where it leaves the circle,
// which is drawn), the point -1, the unit circle and, for a stable loop,
// the circle of radius 1/Ms about -1; each stored design's L likewise. The
// curve points carry ω.
TPlaneChartData NyquistData(const TTuningUpdate& u, const std::vector<TComparedDesign>& compared,
                            const TFormatSettings& format);
// What the Nyquist chart says of the clipping: the highest ω below which
// |L| exceeds the clip radius, or nothing when it never does.
std::optional<double> NyquistClippedBelow(const TTuningUpdate& u);

// Gain in dB over phase in degrees along ω, with the critical point
// (-180°, 0 dB) nearest the curve's gain crossover; each stored design
// likewise. The curve points carry ω.
TPlaneChartData NicholsData(const TTuningUpdate& u, const std::vector<TComparedDesign>& compared,
                            const TFormatSettings& format);

} // namespace pitchap
