// SPDX-License-Identifier: GPL-3.0-or-later
// What the charts of the section on parameter spread show: histograms of a
// figure over the settled samples, and the envelope of the responses with
// the nominal response.
#pragma once

#include "app/analysis/parameter_spread_work.h"
#include "app/chart/plane_chart_data.h"

#include <QString>

#include <vector>

namespace pitchap {

// The number of samples in each of up to 40 equal bins from the lowest to
// the highest value, drawn as steps (x: the bins' edges).
TPlaneChartData HistogramData(const std::vector<double>& values, const QString& name);
// The lowest and highest h at each time over the samples, and the nominal
// response; the y axis holds the responses up to |h| = 10.
TPlaneChartData EnvelopeData(const TSpreadResult& result);

} // namespace pitchap
