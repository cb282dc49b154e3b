// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning window: the gear ratios mu, iv and nu of the last Build's design
// set by hand, each with a logarithmic slider (a tenth to ten times the
// designed value), a number field (any value) and a reset, and what the
// tuned loop does: the step response of the Euler run and the exact one
// beside the Build's design, the pole map with the root locus, the Bode,
// Nyquist and Nichols charts (TTuningChartTabs), and the figures against
// the requirements.
// Moving a slider recomputes at most once per turn of the event loop, with
// the latest value: a drag never queues work. Before the first Build whose
// design succeeded it says what to do. Closing it hides it.
#pragma once

#include "app/program/form.h"
#include "app/tuning/compared_design.h"
#include "app/tuning/regime_tuning_work.h"
#include "app/work/background_run.h"
#include "core/analysis/closed_loop_model.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"
#include "core/tuning/stored_designs.h"
#include "core/tuning/tuning_update.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTimer;
QT_END_NAMESPACE

namespace pitchap {

class TPlaneChartView;
class TTuningChartTabs;
class TCoefficientPanel;
class TCopyableTable;
class TRegimesPanel;
class TRequirementsPanel;
class TStoredDesignsPanel;

class TTuningWindow : public TForm {
    Q_OBJECT

public:
    static constexpr int SliderSteps = 1000; // over two decades

    explicit TTuningWindow(QWidget* parent = nullptr);
    ~TTuningWindow() override;

    // The design of the latest Build: the ratios return to its values.
    void SetDesign(const TDesign& design);
    // Sets one ratio, as the field does with a valid number.
    void SetRatio(TGearRatio g, double value);
    void ResetAll();

    // What the window shows; null before the first design.
    const TTuningUpdate* Update() const { return update_.get(); }
    // Recomputes now when a change waits (the tests need not run the loop).
    void Flush();

    QLabel* NoDesignNote() const { return no_design_; }
    QSlider* Slider(TGearRatio g) const { return rows_[Index(g)].slider; }
    QLineEdit* Field(TGearRatio g) const { return rows_[Index(g)].field; }
    QLabel* FieldMessage(TGearRatio g) const { return rows_[Index(g)].message; }
    QPushButton* ResetButton(TGearRatio g) const { return rows_[Index(g)].reset; }
    QPushButton* ResetAllButton() const { return reset_all_; }
    TPlaneChartView* ResponseChart() const { return response_chart_; }
    // The charts' tabs (the step response first) and the tables' tabs (the
    // figures first).
    QTabWidget* ChartTabs() const { return charts_; }
    // The charts after the step response, and what they show.
    TTuningChartTabs* Charts() const { return chart_tabs_; }
    QTabWidget* TableTabs() const { return side_; }
    // The stored designs computed for the current Build, drawn beside the
    // tuned one.
    const std::vector<TComparedDesign>& ComparedDesigns() const { return compared_; }
    const TDesignRequirements& Requirements() const { return requirements_; }

    TRequirementsPanel* RequirementsPanel() const { return requirements_panel_; }
    TCoefficientPanel* CoefficientPanel() const { return coefficients_; }
    TStoredDesignsPanel* StoredDesignsPanel() const { return stored_; }
    TRegimesPanel* RegimesPanel() const { return regimes_; }
    QPushButton* SaveButton() const { return save_; }
    // Keeps the current tuning under a free name; false when the list is full.
    bool Remember();
    // Puts a stored design back on the sliders.
    void PutBack(int index);
    // Writes the tuned design's report and points files into folder, both or
    // neither; a failure is told in a message. True when both are written.
    bool SaveInto(const QString& folder);

    // "Подобрать для всех режимов": tunes mu, iv and nu for the regimes of
    // RegimeTuningSettings under the current requirements on a thread of its
    // own; RegimeTuningFinished follows, with a result or without (cancelled).
    // Meanwhile the bar shows how far it has come, read every tenth of a
    // second: the search's share first, then the robustness check's.
    // The result goes onto the sliders and into the stored designs; a set
    // that misses requirements is put on the sliders all the same, and the
    // note says which requirements fail in which regimes.
    void TuneForAllRegimes();
    void CancelRegimeTuning();
    bool RegimeTuningRunning() const { return tune_run_ != nullptr; }
    // What the next tuning uses (its requirements are the window's at the
    // start); robustness settings absent leave the robustness out.
    TRegimeTuningSettings& RegimeTuningSettings() { return tune_settings_; }
    std::optional<TRegimeRobustnessSettings>& RegimeRobustnessSettings() {
        return robust_settings_;
    }
    // Tests hold the next runs there, before each TRegimeTuningStage.
    void SetRegimeTuningGate(std::shared_ptr<TRunGate> gate) { tune_gate_ = std::move(gate); }
    // The last tuning's result; absent before one or after a cancel.
    const std::optional<TRegimeTuning>& RegimeTuningResult() const { return tune_result_; }
    QPushButton* TuneRegimesButton() const { return tune_regimes_; }
    QPushButton* CancelTuningButton() const { return tune_cancel_; }
    QProgressBar* TuningProgress() const { return tune_progress_; }
    QLabel* TuningNote() const { return tune_note_; }

signals:
    void RegimeTuningFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The charts, the tables, the panels and the ratios' fields show their
    // numbers again under the new format.
    void NumberFormatChanged() override;

private:
    struct TRatioRow {
        QSlider* slider = nullptr;
        QLineEdit* field = nullptr;
        QLabel* message = nullptr;
        QPushButton* reset = nullptr;
    };
    static std::size_t Index(TGearRatio g) { return static_cast<std::size_t>(g); }

    double Designed(TGearRatio g) const;
    void SliderMoved(TGearRatio g, int position);
    void FieldEdited(TGearRatio g);
    // Shows the ratio's value in its field and slider without a signal.
    void ShowRatio(TGearRatio g);
    void Schedule();
    void Recompute();
    void ShowFigures();
    void ShowResponse();
    void RequirementsChanged();
    void CoefficientsChanged();
    TTuningUpdate ComputeStored(const TStoredDesign& d) const;
    void ShowComparison();
    void AskAndSave();
    void RegimeTuningDone();
    void ShowTuningRunning(bool running);
    void PollRegimeTuning();

    std::optional<TDesign> designed_;
    TDesign tuned_;
    double designed_Tnu_ = 0;
    std::shared_ptr<const TSampleArray> designed_exact_;
    TClosedLoopPoles designed_poles_;
    std::unique_ptr<TTuningUpdate> update_;
    TDesignRequirements requirements_;
    bool pending_ = false;
    QTimer* timer_ = nullptr;

    QStackedWidget* pages_ = nullptr;
    QLabel* no_design_ = nullptr;
    std::array<TRatioRow, 3> rows_;
    QPushButton* reset_all_ = nullptr;
    QLabel* euler_note_ = nullptr;
    std::vector<TComparedDesign> compared_;
    QTabWidget* charts_ = nullptr;
    QTabWidget* side_ = nullptr;
    TCopyableTable* figures_ = nullptr;
    TPlaneChartView* response_chart_ = nullptr;
    TTuningChartTabs* chart_tabs_ = nullptr;
    TRequirementsPanel* requirements_panel_ = nullptr;
    TCoefficientPanel* coefficients_ = nullptr;
    TStoredDesignsPanel* stored_ = nullptr;
    TRegimesPanel* regimes_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* save_note_ = nullptr;
    QString save_folder_;
    QPushButton* tune_regimes_ = nullptr;
    QPushButton* tune_cancel_ = nullptr;
    QProgressBar* tune_progress_ = nullptr;
    QLabel* tune_note_ = nullptr;
    TRegimeTuningSettings tune_settings_;
    std::optional<TRegimeRobustnessSettings> robust_settings_ = TRegimeRobustnessSettings{};
    std::unique_ptr<TBackgroundRun<TRegimeTuningWork>> tune_run_;
    std::shared_ptr<TRunGate> tune_gate_;
    QTimer* tune_poll_ = nullptr; // reads the run's progress into the bar, and its end
    std::optional<TRegimeTuning> tune_result_;
};

} // namespace pitchap
