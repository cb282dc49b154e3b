// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a tuning window, found by their object names (Part).
#pragma once

#include "app/tuning/coefficient_panel.h"
#include "app/tuning/ratio_rows.h"
#include "app/tuning/regime_tuning_section.h"
#include "app/tuning/regimes_panel.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/schedule_panel.h"
#include "app/tuning/stored_designs_panel.h"
#include "app/tuning/tuning_chart_tabs.h"
#include "app/tuning/tuning_window.h"
#include "app/widgets/copyable_table.h"
#include "window_test_support.h"

#include <QLabel>
#include <QTabWidget>

namespace pitchap::testing {

inline TRatioRows* RatioRows(const TTuningWindow& w) {
    return Part<TRatioRows>(&w, "tuningRatioRows");
}
inline TRegimeTuningSection* RegimeTuning(const TTuningWindow& w) {
    return Part<TRegimeTuningSection>(&w, "tuningRegimeSection");
}
// A tuning for all regimes small enough for a test: two regimes, few
// evaluations, few robustness samples, few draws to tune for and to check
// on (the choice keeps how it tunes).
inline void ShrinkRegimeTuning(const TTuningWindow& w) {
    TRegimeTuningSettings& s = RegimeTuning(w)->Settings();
    s.regimes = {0, 3};
    s.global_evaluations = 30;
    s.local_starts = 1;
    s.local_evaluations = 40;
    RegimeTuning(w)->RobustnessSettings()->samples_per_regime = 20;
    TProjectTuningChoice choice = RegimeTuning(w)->Choice();
    choice.samples_per_regime = 16;
    choice.check_samples_per_regime = 24;
    RegimeTuning(w)->SetChoice(choice);
}
inline TSchedulePanel* Schedule(const TTuningWindow& w) {
    return Part<TSchedulePanel>(&w, "tuningSchedule");
}
inline TTuningChartTabs* ChartTabs(const TTuningWindow& w) {
    return Part<TTuningChartTabs>(&w, "tuningChartTabs");
}
inline TCopyableTable* FiguresTable(const TTuningWindow& w) {
    return Part<TCopyableTable>(&w, "tuningFigures");
}
inline TRequirementsPanel* RequirementsPanel(const TTuningWindow& w) {
    return Part<TRequirementsPanel>(&w, "tuningRequirements");
}
inline TCoefficientPanel* CoefficientPanel(const TTuningWindow& w) {
    return Part<TCoefficientPanel>(&w, "tuningCoefficients");
}
inline TStoredDesignsPanel* StoredDesigns(const TTuningWindow& w) {
    return Part<TStoredDesignsPanel>(&w, "tuningStoredDesigns");
}
inline TRegimesPanel* Regimes(const TTuningWindow& w) {
    return Part<TRegimesPanel>(&w, "tuningRegimes");
}
// The tabs of the charts (the step response first) and of the tables (the
// figures first).
inline QTabWidget* ChartTabWidget(const TTuningWindow& w) {
    return Part<QTabWidget>(&w, "tuningCharts");
}
inline QTabWidget* TableTabWidget(const TTuningWindow& w) {
    return Part<QTabWidget>(&w, "tuningTables");
}
inline QLabel* NoDesignNote(const TTuningWindow& w) {
    return Part<QLabel>(&w, "noDesignNote");
}

} // namespace pitchap::testing
