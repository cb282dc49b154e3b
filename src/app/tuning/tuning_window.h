// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning window: the gear ratios mu, iv and nu of the last Build's design
// set by hand (TRatioRows), C1 … C5 beside them (TCoefficientPanel), and
// what the tuned loop does: the step response of the Euler run and the exact
// one beside the Build's design, the pole map with the root locus, the Bode,
// Nyquist and Nichols charts and the flight regimes (TTuningChartTabs), and
// the figures against the requirements (TTuningFigures). The tuning for all
// regimes (TRegimeTuningSection), the stored designs and the save of the
// tuned design sit with the ratios.
// The window composes these sections: it holds the design of the Build and
// the tuned one, and recomputes at most once per turn of the event loop,
// with the latest values: a drag never queues work. Before the first Build
// whose design succeeded it says what to do. Closing it hides it.
#pragma once

#include "app/program/form.h"
#include "app/tuning/compared_design.h"
#include "core/analysis/closed_loop_model.h"
#include "core/project/project.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"
#include "core/tuning/stored_designs.h"
#include "core/tuning/tuning_update.h"

#include <memory>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
QT_END_NAMESPACE

namespace pitchap {

class TCoefficientPanel;
class TRatioRows;
class TRegimeTuningSection;
class TRegimesPanel;
class TSchedulePanel;
class TRequirementsPanel;
class TStoredDesignsPanel;
class TTuningChartTabs;
class TTuningFigures;

// Its parts are found by their object names: the sections "tuningRatioRows",
// "tuningRegimeSection", "tuningFiguresSection", "tuningChartTabs",
// "tuningRegimes", "tuningSchedule", "tuningRequirements", "tuningCoefficients",
// "tuningStoredDesigns"; the tab widgets "tuningCharts" and "tuningTables";
// "noDesignNote" and "tuningSave"; the menu bar "tuningMenuBar".
class TTuningWindow : public TForm {
    Q_OBJECT

public:
    explicit TTuningWindow(QWidget* parent = nullptr);
    ~TTuningWindow() override;

    // The design of the latest Build: the ratios return to its values.
    void SetDesign(const TDesign& design);
    // Sets one ratio, as the field does with a valid number.
    void SetRatio(TGearRatio g, double value);
    // Sets C1 … C5 of the tuned loop, as the coefficients' sliders do.
    void SetCoefficients(const TCoefficients& C);
    void ResetAll();
    // Back to the note of a window without a design, as before the first
    // Build: a Build whose design failed leaves nothing to tune.
    void ClearDesign();

    // The Build's design the ratios start from; none before the first.
    const std::optional<TDesign>& Design() const { return designed_; }
    // The design tuned: the Build's, with the ratios (and coefficients)
    // set here.
    const TDesign& Tuned() const { return tuned_; }
    // A tuning for all regimes from earlier (a project's), shown as after
    // its run: its note, its robustness in the regimes' table while the
    // ratios are those it found, and its schedule in the regimes' tab; the
    // sliders keep their values. None: no result is shown.
    void ShowRegimeTuning(const std::optional<TRegimeTuning>& result,
                          std::vector<TRegimeRobustness> robustness,
                          const std::optional<TRegimeRobustnessSettings>& settings,
                          std::vector<TRegimeRobustness> tuning_robustness = {},
                          std::vector<TProjectScheduledSet> schedule = {},
                          std::vector<TProjectScheduledSet> closed_form = {});
    TRequirementsPanel* RequirementsPanel() const { return requirements_panel_; }
    TStoredDesignsPanel* StoredDesigns() const { return stored_; }
    TRegimeTuningSection* RegimeTuning() const { return regime_tuning_; }

    // What the window shows; null before the first design.
    const TTuningUpdate* Update() const { return update_.get(); }
    // Recomputes now when a change waits (the tests need not run the loop).
    void Flush();

    // The stored designs computed for the current Build, drawn beside the
    // tuned one.
    const std::vector<TComparedDesign>& ComparedDesigns() const { return compared_; }
    const TDesignRequirements& Requirements() const { return requirements_; }

    // Adds menu to the window's menu bar ("tuningMenuBar"), which appears
    // with its first menu.
    void AddMenu(QMenu* menu);

    // Keeps the current tuning under a free name; false when the list is full.
    bool Remember();
    // Puts a stored design back on the sliders.
    void PutBack(int index);
    // Writes the tuned design's report and points files into folder, both or
    // neither; a failure is told in a message. True when both are written.
    bool SaveInto(const QString& folder);

signals:
    // Something the user works on may have changed: a new design, a ratio,
    // the coefficients beside them, the requirements, the stored designs,
    // a tuning for all regimes that ended.
    void Changed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The charts, the tables, the panels and the ratios' fields show their
    // numbers again under the new format.
    void NumberFormatChanged() override;

private:
    double Designed(TGearRatio g) const;
    // The ratio's new value, shown by its row already.
    void RatioMoved(TGearRatio g, double value);
    void Schedule();
    void Recompute();
    void ShowResponse();
    void RequirementsChanged();
    void CoefficientsChanged();
    // Keeps the tuned design under name in the stored designs; false when
    // the list is full.
    bool Keep(const QString& name);
    void ShowComparison();
    void AskAndSave();
    // A result of the tuning for all regimes onto the sliders and into the
    // stored designs (TRegimeTuningSection::TKeep).
    std::optional<QString> KeepRegimeTuning(const TRegimeTuning& t,
                                            const std::vector<TRegimeRobustness>& robustness,
                                            const std::optional<TRegimeRobustnessSettings>& s);
    // The schedule of the tuning for all regimes in the regimes' tab, which
    // Tab then crosses before the regimes' chart and table.
    void ShowSchedule();
    void OrderRegimesTab();
    // A run for all regimes has ended, with a result or without.
    void RegimeTuningEnded();

    std::optional<TDesign> designed_;
    TDesign tuned_;
    double designed_Tnu_ = 0;
    std::shared_ptr<const TSampleArray> designed_exact_;
    TClosedLoopPoles designed_poles_;
    std::unique_ptr<TTuningUpdate> update_;
    TDesignRequirements requirements_;
    bool pending_ = false;
    QTimer* timer_ = nullptr;
    std::vector<TComparedDesign> compared_;

    QMenuBar* menu_bar_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    TRatioRows* ratios_ = nullptr;
    TCoefficientPanel* coefficients_ = nullptr;
    TRegimeTuningSection* regime_tuning_ = nullptr;
    QLabel* euler_note_ = nullptr;
    QTabWidget* charts_ = nullptr;
    TTuningChartTabs* chart_tabs_ = nullptr;
    TRegimesPanel* regimes_ = nullptr;
    TSchedulePanel* schedule_ = nullptr;
    QTabWidget* side_ = nullptr;
    TTuningFigures* figures_ = nullptr;
    TRequirementsPanel* requirements_panel_ = nullptr;
    TStoredDesignsPanel* stored_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* save_note_ = nullptr;
    QString save_folder_;
};

} // namespace pitchap
