// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/parameter_spread_charts.h"

#include "core/model/step_metrics.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// The highest number of bins. The square-root rule reaches it from 1 561 values upward.
constexpr std::size_t MaxBins = 40;

} // namespace

TPlaneChartData HistogramData(const std::vector<double>& values, const QString& name) {
    TPlaneChartData data;
    TChartColumn counts{name, QPen(QColor(31, 119, 180), 2), {}};
    if (values.empty()) {
        data.columns.push_back(counts);
        return data;
    }
    const auto [low_it, high_it] = std::minmax_element(values.begin(), values.end());
    double low = *low_it, high = *high_it;
    // About the square root of the count, so that each bin holds a fair number.
    std::size_t bins = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(values.size())))), 1,
        MaxBins);
    // When all values are equal, the width would be zero. A single bin is then widened: all values
    // 40 give 39.6 … 40.4, and all values 0 give −0.5 … 0.5.
    if (high == low) {
        bins = 1;
        const double half = low == 0 ? 0.5 : std::abs(low) * 0.01;
        low -= half, high += half;
    }
    const double width = (high - low) / static_cast<double>(bins);
    std::vector<double> n(bins, 0.0);
    // The quotient for the highest value is exactly bins, so the min puts it in the last bin
    // instead of one past the end.
    for (double v : values)
        ++n[std::min(bins - 1, static_cast<std::size_t>((v - low) / width))];
    // Each bin adds two points, at its two edges, with the same count, so the line is drawn as a
    // flat step.
    for (std::size_t b = 0; b < bins; ++b) {
        const double from = low + static_cast<double>(b) * width;
        // The last edge is set to high itself, so rounding in low + bins·width cannot leave it
        // short of the data.
        const double to = b + 1 == bins ? high : low + static_cast<double>(b + 1) * width;
        data.x.push_back(from), counts.y.push_back(n[b]);
        data.x.push_back(to), counts.y.push_back(n[b]);
    }
    std::vector<double> y_values = counts.y;
    // Zero is in the y range, so the steps rise from the axis.
    y_values.push_back(0.0);
    const double x_ends[] = {low, high};
    data.x_range = AxisRangeForData(x_ends);
    data.y_range = AxisRangeForData(y_values);
    data.columns.push_back(counts);
    return data;
}

TPlaneChartData EnvelopeData(const TSpreadResult& result) {
    TPlaneChartData data;
    // x holds the time of every sample index from 1 to Count. Every column is laid along it.
    for (int k = 1; k <= TSampleArray::Count; ++k)
        data.x.push_back(SampleTime(k));
    std::vector<double> shown;
    auto add = [&](const QString& name, const QPen& pen, std::vector<double> y) {
        for (double v : y)
            shown.push_back(std::clamp(v, -DivergedLevel, DivergedLevel));
        data.columns.push_back({name, pen, std::move(y)});
    };
    const TResponseEnvelope& e = result.envelope;
    // The two bounds are drawn only when at least one sample went into the envelope.
    if (e.samples > 0) {
        add(QCoreApplication::translate("AnalysisWindow", "наименьшее h"),
            QPen(QColor(214, 39, 40), 1), e.lowest);
        add(QCoreApplication::translate("AnalysisWindow", "наибольшее h"),
            QPen(QColor(255, 127, 14), 1), e.highest);
    }
    if (result.nominal)
        add(QCoreApplication::translate("AnalysisWindow", "номинал"), QPen(QColor(31, 119, 180), 2),
            std::vector<double>(result.nominal->begin(), result.nominal->end()));
    const double x_ends[] = {data.x.front(), data.x.back()};
    data.x_range = AxisRangeForData(x_ends);
    // With no column, as for the default result that ClearResult passes, the y axis is 0 … 1.
    data.y_range = AxisRangeForData(shown.empty() ? std::vector<double>{0.0, 1.0} : shown);
    return data;
}

} // namespace pitchap
