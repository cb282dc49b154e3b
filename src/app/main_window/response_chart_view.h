// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the transient response h(t): an interactive chart
// (TInteractiveChartView: zoom, pan, readout, context menu, exports) of the
// 10000 samples, whose readout shows t and h(t) of the sample nearest the
// pointer in time, whose export is the samples' CSV table, and which adds
// the markers of the response's figures (TResponseMarkers, off at start)
// with "Показать характеристики" in its menu.
#pragma once

#include "app/chart/interactive_chart_view.h"
#include "core/model/sample_array.h"

#include <memory>

QT_BEGIN_NAMESPACE
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace pitchap {

class TResponseMarkers;

class TResponseChartView : public TInteractiveChartView {
    Q_OBJECT

public:
    explicit TResponseChartView(QWidget* parent = nullptr);
    ~TResponseChartView() override;

    // The series that shows the response, with its time (bottom) and value
    // (left) axes; set once, after they have been added to the chart.
    void SetSeries(QLineSeries* series, QValueAxis* time_axis, QValueAxis* value_axis);

    // A new response, which the series is given next (or has just been
    // given): the chart keeps these samples for its readout, markers and
    // export, and shows the axes that scale to the data, time_range and
    // value_range (which a double click or "Сбросить масштаб" returns to).
    // Raises nothing.
    void SetResponse(const TSampleArray& Teta, const TAxisRange& time_range,
                     const TAxisRange& value_range);
    bool HasResponse() const { return HasData(); }
    // The samples on the chart (all 0 before the first response).
    const TSampleArray& Samples() const { return *samples_; }

    // The sample (1 … 10000) that the readout shows, 0 while it is hidden.
    int ReadoutSample() const { return ReadoutIndex(); }

    void SetMarkersShown(bool shown);
    bool MarkersShown() const;
    const TResponseMarkers* Markers() const { return markers_; }
    QAction* ShowMarkersAction() const { return show_markers_; }

protected:
    void NumberFormatChanged() override;

private:
    std::unique_ptr<TSampleArray> samples_;
    TResponseMarkers* markers_ = nullptr;
    QAction* show_markers_ = nullptr;
};

} // namespace pitchap
