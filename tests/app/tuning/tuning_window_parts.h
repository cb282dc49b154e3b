// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a tuning window, found by their object names.
#pragma once

#include "app/tuning/coefficient_panel.h"
#include "app/tuning/ratio_rows.h"
#include "app/tuning/regime_tuning_section.h"
#include "app/tuning/regimes_panel.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/stored_designs_panel.h"
#include "app/tuning/tuning_chart_tabs.h"
#include "app/tuning/tuning_window.h"
#include "app/widgets/copyable_table.h"

#include <QLabel>
#include <QTabWidget>

namespace pitchap::testing {

template <class T> T* TuningPart(const TTuningWindow& w, const char* name) {
    return w.findChild<T*>(QString::fromLatin1(name));
}

inline TRatioRows* RatioRows(const TTuningWindow& w) {
    return TuningPart<TRatioRows>(w, "tuningRatioRows");
}
inline TRegimeTuningSection* RegimeTuning(const TTuningWindow& w) {
    return TuningPart<TRegimeTuningSection>(w, "tuningRegimeSection");
}
inline TTuningChartTabs* ChartTabs(const TTuningWindow& w) {
    return TuningPart<TTuningChartTabs>(w, "tuningChartTabs");
}
inline TCopyableTable* FiguresTable(const TTuningWindow& w) {
    return TuningPart<TCopyableTable>(w, "tuningFigures");
}
inline TRequirementsPanel* RequirementsPanel(const TTuningWindow& w) {
    return TuningPart<TRequirementsPanel>(w, "tuningRequirements");
}
inline TCoefficientPanel* CoefficientPanel(const TTuningWindow& w) {
    return TuningPart<TCoefficientPanel>(w, "tuningCoefficients");
}
inline TStoredDesignsPanel* StoredDesigns(const TTuningWindow& w) {
    return TuningPart<TStoredDesignsPanel>(w, "tuningStoredDesigns");
}
inline TRegimesPanel* Regimes(const TTuningWindow& w) {
    return TuningPart<TRegimesPanel>(w, "tuningRegimes");
}
// The tabs of the charts (the step response first) and of the tables (the
// figures first).
inline QTabWidget* ChartTabWidget(const TTuningWindow& w) {
    return TuningPart<QTabWidget>(w, "tuningCharts");
}
inline QTabWidget* TableTabWidget(const TTuningWindow& w) {
    return TuningPart<QTabWidget>(w, "tuningTables");
}
inline QLabel* NoDesignNote(const TTuningWindow& w) {
    return TuningPart<QLabel>(w, "noDesignNote");
}

} // namespace pitchap::testing
