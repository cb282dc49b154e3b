// SPDX-License-Identifier: GPL-3.0-or-later
// What the charts of the section on parameter spread show: histograms of a
// figure over the settled samples, and the envelope of the responses with
// the nominal response.
#pragma once

#include "app/analysis/analysis_chart_view.h"
#include "app/analysis/parameter_spread_run.h"

#include <vector>

namespace pitchap {

// The number of samples in each of up to 40 equal bins from the lowest to
// the highest value, drawn as steps (x: the bins' edges).
TChartData HistogramData(const std::vector<double>& values, const QString& name);
// The lowest and highest h at each time over the samples, and the nominal
// response; the y axis holds the responses up to |h| = 10.
TChartData EnvelopeData(const TSpreadResult& result);

} // namespace pitchap
