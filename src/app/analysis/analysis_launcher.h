// SPDX-License-Identifier: GPL-3.0-or-later
// The way from the main window to the analysis window: the item
// "Анализ системы…" in the chart's context menu and the shortcut
// Ctrl+Shift+A anywhere in the main window. There is one analysis window;
// it is created the first time it is opened, and opening it again brings it
// to the front. It analyses the last Build whose design succeeded, also one
// made before it was first opened.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <QObject>

#include <optional>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

namespace pitchap {

class TAnalysisWindow;
class TBorder;

class TAnalysisLauncher : public QObject {
    Q_OBJECT

public:
    // A child of the main window; adds the menu item and the shortcut to it.
    explicit TAnalysisLauncher(TBorder* main_window);

    QAction* OpenAction() const { return open_; }
    // Shows the analysis window (created on first use) and brings it to the front.
    void Open();
    // The analysis window, or null before it is first opened.
    TAnalysisWindow* Window() const { return window_; }

private:
    void Designed(const TLoopDesign& design);

    TBorder* main_window_;
    QAction* open_ = nullptr;
    TAnalysisWindow* window_ = nullptr;
    std::optional<TLoopDesign> last_design_;
};

} // namespace pitchap
