// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/response_chart_view.h"

#include "app/chart/chart_context_menu.h"
#include "app/language/language_menu.h"
#include "app/main_window/response_markers.h"
#include "app/program/application.h"
#include "app/widgets/number_qtext.h"
#include "core/files/samples_csv.h"
#include "core/model/step_metrics.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// The narrowest time range shown: five sample steps.
constexpr double MinTimeSpan = 0.05;

// The sample (1 … Count) whose time lies nearest t; the earlier of two
// equally near.
int NearestSample(double t) {
    // Dividing by the step gives a zero-based index, and the clamp keeps any time before the first
    // or past the last sample, however far, in 0 … Count − 1 before the cast to int.
    const double step_index = std::round(t / SimulationStep);
    // The +1 turns the zero-based index into the one-based sample number.
    const int guess = 1 + static_cast<int>(std::clamp(step_index, 0.0, TSampleArray::Count - 1.0));
    int best = guess;
    // Only the guess and its two neighbours are compared, within 1 … Count, which corrects a guess
    // that rounding put one sample off.
    for (int k = std::max(1, guess - 1); k <= std::min(TSampleArray::Count, guess + 1); ++k)
        if (std::fabs(t - SampleTime(k)) < std::fabs(t - SampleTime(best)) ||
            (std::fabs(t - SampleTime(k)) == std::fabs(t - SampleTime(best)) && k < best))
            best = k;
    return best;
}

} // namespace

// samples_ exists before the readout lookup and CSV export below can read it.
TResponseChartView::TResponseChartView(QWidget* parent)
    : TInteractiveChartView(parent), samples_(std::make_unique<TSampleArray>()) {
    // The checkable action starts unchecked, so markers are off until the user turns them on.
    show_markers_ =
        Menu()->addAction(QCoreApplication::translate("MainWindow", "Показать характеристики"));
    show_markers_->setCheckable(true);
    // SetMarkersShown sets the check again; an unchanged check state emits no toggled, so this
    // does not recurse.
    connect(show_markers_, &QAction::toggled, this, [this](bool shown) { SetMarkersShown(shown); });
    Menu()->addMenu(new TLanguageMenu(this));

    SetMinXSpan(MinTimeSpan);
    // For a pointer at t = 0.123 the lookup takes the nearest sample k, and its text reads "t = …"
    // and "h(t) = …" with numbers in the current number format.
    SetReadoutLookup([this](QPointF at) -> std::optional<TReadoutSpot> {
        const int k = NearestSample(at.x());
        const double time = SampleTime(k);
        const double h = (*samples_)[k];
        return TReadoutSpot{k,
                            time,
                            {h},
                            QStringLiteral("t = ") + NumberText(time, NumberFormat()) +
                                QCoreApplication::translate("MainWindow", " c\nh(t) = ") +
                                NumberText(h, NumberFormat())};
    });
    // The CSV is built when exported, from the samples and number format of that moment.
    SetPointsCsv([this] { return SamplesCsv(*samples_, NumberFormat()); });
}

TResponseChartView::~TResponseChartView() = default;

void TResponseChartView::SetSeries(QLineSeries* series, QValueAxis* time_axis,
                                   QValueAxis* value_axis) {
    // The markers are a child item of the chart and stay hidden until a response is set.
    markers_ = new TResponseMarkers(chart(), series);
    markers_->hide();
    markers_->SetNumberFormat(NumberFormat());
    // The markers' bounding rectangle is the plot area, so its change has to be announced.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { markers_->PlotAreaChanged(); });
    // Zoom and pan move the axes but not the plot area, so the markers are only repainted.
    connect(this, &TInteractiveChartView::PlotMoved, this, [this] { markers_->update(); });
    SetPlot(series, time_axis, value_axis);
}

void TResponseChartView::NumberFormatChanged() {
    // This can run before SetSeries has created the markers.
    if (markers_ != nullptr)
        markers_->SetNumberFormat(NumberFormat());
}

// SetSeries must have been called first: markers_ is used without a null check.
void TResponseChartView::SetResponse(const TSampleArray& Teta, const TAxisRange& time_range,
                                     const TAxisRange& value_range) {
    *samples_ = Teta;
    markers_->SetFigures(MarkerFiguresFor(Teta));
    ShowData(time_range, value_range);
    // Visibility is applied after ShowData, from the action's state, so a checked action shows the
    // new markers.
    markers_->setVisible(show_markers_->isChecked());
}

void TResponseChartView::SetMarkersShown(bool shown) {
    show_markers_->setChecked(shown);
    // A checked action shows no markers while there is no response; the check is kept for the
    // first one.
    if (markers_ != nullptr)
        markers_->setVisible(shown && HasResponse());
}

// This reports what is visible, not whether the action is checked.
bool TResponseChartView::MarkersShown() const {
    return markers_ != nullptr && markers_->isVisible();
}

} // namespace pitchap
