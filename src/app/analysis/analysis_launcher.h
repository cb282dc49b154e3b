// SPDX-License-Identifier: GPL-3.0-or-later
// The way from the main window to the analysis window: the item
// "Анализ системы…" in the chart's context menu and the shortcut
// Ctrl+Shift+A anywhere in the main window. There is one analysis window;
// it is created the first time it is opened, and opening it again brings it
// to the front. It analyses the last Build whose design succeeded, also one
// made before it was first opened.
#pragma once

#include "app/program/design_window_launcher.h"

namespace pitchap {

class TBorder;
class TAnalysisWindow;

class TAnalysisLauncher : public TDesignWindowLauncher {
    Q_OBJECT

public:
    explicit TAnalysisLauncher(TBorder* main_window);

    // The analysis window, or null before it is first opened.
    TAnalysisWindow* Window() const;

private:
    QWidget* CreateWindow(TBorder* main_window) override;
    void ShowDesign(QWidget* window, const TDesign& design) override;
};

} // namespace pitchap
