// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window: what the last successful design of a Build means for
// the closed loop, in six sections (tabs):
// - "Показатели": the step-response figures of the Euler run and of the
//   exact response side by side, and how far the Euler run strays;
// - "Полюса": the closed-loop poles with damping and natural frequency, the
//   stability verdict and the poles in the plane;
// - "ЛАЧХ и ФЧХ": the Bode diagram of the loop broken at the elevator, with
//   the crossovers and the gain, phase and delay margins;
// - "Эйлер и точное": both responses on one chart, with their difference;
// - "Режимы полета": the eight regimes' responses, each with its own design;
// - "Перекрестная таблица": every regime's design flown in every regime;
// - "Разброс параметров": Monte Carlo runs of the design over a spread of
//   C1 … C5 (TParameterSpreadSection); a new Build ends a run at once.
// It follows every Build whose design succeeded, also one whose simulation
// then failed; before the first it says what to do. Closing it hides it.
#pragma once

#include "app/analysis/build_analysis.h"
#include "app/program/form.h"
#include "core/analysis/closed_loop_model.h"
#include "core/analysis/regime_cross_table.h"

#include <memory>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTimer;
QT_END_NAMESPACE

namespace pitchap {

class TPlaneChartView;
class TCopyableTable;
class TParameterSpreadSection;

class TAnalysisWindow : public TForm {
    Q_OBJECT

public:
    explicit TAnalysisWindow(QWidget* parent = nullptr);
    ~TAnalysisWindow() override;

    // The design of the latest Build: shown at once while the window is
    // visible (once the event that ran Build has been handled), else when
    // it is next shown.
    void SetDesign(const TDesign& design);
    // Whether the visible window has a design still to show.
    bool RefreshPending() const;

    // What the window shows. Its parts are found by their object names
    // (findChild): "no_design_note", "euler_note", "poles_table",
    // "stability_verdict", "magnitude_chart", "phase_chart", "margins_table",
    // "responses_note", "responses_chart", "regimes_chart",
    // "overshoot_table", "settling_table".
    const TBuildAnalysis* Analysis() const { return analysis_.get(); }
    const TRegimeCrossTable* CrossTable() const { return cross_table_.get(); }
    // The section "Разброс параметров" (Monte Carlo).
    TParameterSpreadSection* SpreadSection() const { return spread_; }

protected:
    void showEvent(QShowEvent* event) override;
    // The charts, the tables and the notes show their numbers again under
    // the new format.
    void NumberFormatChanged() override;

private:
    std::vector<TPlaneChartView*> Charts() const;
    void Refresh();
    // What the analysis of the design says, in every section but the regimes'.
    void ShowAnalysis();
    void ShowFigures();
    void ShowPoles();
    void ShowMargins();
    // The regime sections do not depend on the design: computed once, when
    // first shown.
    void ShowRegimes();
    void ShowCrossTable();
    bool IsRegimeSection(int index) const;

    std::optional<TDesign> design_;
    bool stale_ = false;
    std::unique_ptr<TBuildAnalysis> analysis_;
    std::unique_ptr<TRegimeCrossTable> cross_table_;
    QTimer* refresh_timer_ = nullptr;

    QStackedWidget* pages_ = nullptr;
    QLabel* no_design_ = nullptr;
    QLabel* heading_ = nullptr;
    QTabWidget* sections_ = nullptr;
    TCopyableTable* figures_ = nullptr;
    QLabel* euler_note_ = nullptr;
    TCopyableTable* poles_ = nullptr;
    QLabel* verdict_ = nullptr;
    TPlaneChartView* pole_map_ = nullptr;
    TCopyableTable* margins_ = nullptr;
    TPlaneChartView* magnitude_chart_ = nullptr;
    TPlaneChartView* phase_chart_ = nullptr;
    QLabel* responses_note_ = nullptr;
    TPlaneChartView* responses_chart_ = nullptr;
    TPlaneChartView* regimes_chart_ = nullptr;
    TCopyableTable* overshoot_ = nullptr;
    TCopyableTable* settling_ = nullptr;
    QWidget* cross_page_ = nullptr;
    TParameterSpreadSection* spread_ = nullptr;
};

} // namespace pitchap
