// SPDX-License-Identifier: GPL-3.0-or-later
// The chart tabs of the tuning window, in one list: the step response, the
// pole map with the root locus of a chosen ratio (a click on or near the
// locus sets that ratio to the value of the nearest locus point), the Bode
// diagram (|S| and |T| on request), the Nyquist plot, the Nichols chart and
// the flight regimes' responses (TRegimesPanel). Each is redrawn from one
// tuning update, the tab in front at once and a tab behind when it comes to
// the front; the requirements are read at each redraw. The step response
// can show, on request, the envelope of the responses over drawn aircraft
// (TTunedEnvelope), computed in the background for the set in view.
#pragma once

#include "app/tuning/compared_design.h"
#include "core/analysis/closed_loop_poles.h"
#include "core/model/sample_array.h"
#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/tuning_update.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
QT_END_NAMESPACE

namespace pitchap {

class TPlaneChartView;
class TRegimesPanel;
class TTunedEnvelope;

// What one redraw shows.
struct TTuningChartsInput {
    const TTuningUpdate* update = nullptr;
    const TSampleArray* designed_exact = nullptr; // the Build's design
    const TClosedLoopPoles* designed_poles = nullptr;
    double designed_locus_value = 0; // the Build's value of the locus' ratio
    const std::vector<TComparedDesign>* compared = nullptr;
    const TDesignRequirements* requirements = nullptr;
};

class TTuningChartTabs : public QObject {
    Q_OBJECT

public:
    // A click in the pole map picks a value of a ratio.
    using TSetRatio = std::function<void(TGearRatio, double)>;
    // Puts every chart on tabs, the regimes' chart last. changed: the chosen
    // locus ratio or the |S|, |T| choice changed.
    TTuningChartTabs(QTabWidget* tabs, TRegimesPanel* regimes, TSetRatio set_ratio,
                     std::function<void()> changed);

    TGearRatio LocusRatio() const;
    // What the charts show from now on: the tab in front is redrawn now.
    // What in points to stays valid until the next Show.
    void Show(const TTuningChartsInput& in);
    // Redraws the tabs behind too (for a picture of every chart).
    void ShowEveryTab();
    // The number format of every chart, its marks and the Nyquist note: the
    // tab in front is relabelled now, the others when they come to the front.
    void SetNumberFormat(const TFormatSettings& format);

    // A click at this point of the pole map's viewport: sets the locus'
    // ratio to the value of the nearest locus point within a few pixels and
    // says whether there was one.
    bool ClickPoleMap(QPointF viewport_point);

    TPlaneChartView* Response() const { return response_; }
    // "Огибающая по разбросу" over the step response, off at first, and what
    // computes the envelope.
    QCheckBox* EnvelopeBox() const { return envelope_box_; }
    TTunedEnvelope* Envelope() const { return envelope_; }
    // The spread of C1 … C5 the envelope draws within, read at each redraw
    // (20 % when not given).
    void SetEnvelopeSpread(std::function<double()> spread_percent) {
        envelope_spread_ = std::move(spread_percent);
    }
    // Cancels an envelope under way (the window closes); the step response
    // shown again starts it again.
    void StopEnvelope();
    TPlaneChartView* PoleMap() const { return pole_map_; }
    QComboBox* LocusSelector() const { return locus_ratio_; }
    TPlaneChartView* BodeMagnitude() const { return bode_magnitude_; }
    TPlaneChartView* BodePhase() const { return bode_phase_; }
    QCheckBox* SensitivitiesBox() const { return sensitivities_; }
    TPlaneChartView* Nyquist() const { return nyquist_; }
    // The Nyquist chart's title, which says where the curve is clipped.
    QString NyquistNote() const;
    TPlaneChartView* Nichols() const { return nichols_; }
    // Every chart of the tuned loop, the step response first.
    std::vector<TPlaneChartView*> Charts() const;

    // Pixels within which a click picks a locus point.
    static constexpr double ClickReach = 12.0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One tab: its page, and what draws the page from the latest input.
    struct TTab {
        QString title;
        QWidget* page = nullptr;
        std::function<void(const TTuningUpdate&)> draw;
        bool stale = false; // the page does not show in_ yet
    };

    // Redraws a tab page when it does not show the latest input.
    void ShowPage(QWidget* page);
    QWidget* NewResponsePage();
    double EnvelopeSpread() const;
    void DrawResponse(const TTuningUpdate& u);
    // Redraws the step response when it is in front, else when it comes there.
    void ResponseChanged();
    QWidget* NewPolesPage(const std::function<void()>& changed);
    QWidget* NewBodePage(const std::function<void()>& changed);
    void DrawNyquist(const TTuningUpdate& u);

    QTabWidget* tabs_;
    TTuningChartsInput in_;
    TFormatSettings format_;
    std::vector<TTab> list_;
    TPlaneChartView* response_ = nullptr;
    QObject* response_page_ = nullptr; // whose showing the filter sees
    QCheckBox* envelope_box_ = nullptr;
    QLabel* envelope_note_ = nullptr;
    TTunedEnvelope* envelope_ = nullptr;
    std::function<double()> envelope_spread_;
    TPlaneChartView* pole_map_ = nullptr;
    // Its viewport, whose events the filter sees: compared as it is, since
    // the view may be half destroyed when the viewport's last events come.
    QObject* pole_viewport_ = nullptr;
    QComboBox* locus_ratio_ = nullptr;
    TPlaneChartView* bode_magnitude_ = nullptr;
    TPlaneChartView* bode_phase_ = nullptr;
    QCheckBox* sensitivities_ = nullptr;
    TPlaneChartView* nyquist_ = nullptr;
    TPlaneChartView* nichols_ = nullptr;
    TSetRatio set_ratio_;
    std::optional<QPointF> pressed_;        // where the left button went down on the pole map
    std::optional<TGearRatio> shown_ratio_; // of the locus shown
};

} // namespace pitchap
