// SPDX-License-Identifier: GPL-3.0-or-later
// The way from the main window to the tuning window: the item
// "Настройка автопилота…" in the chart's context menu (after the analysis
// item) and the shortcut Ctrl+Shift+T anywhere in the main window. There is
// one tuning window, created when first opened; opening it again brings it
// to the front. It tunes the last Build whose design succeeded, also one made
// before it was first opened.
#pragma once

#include "app/program/design_window_launcher.h"

namespace pitchap {

class TBorder;
class TTuningWindow;

class TTuningLauncher : public TDesignWindowLauncher {
    Q_OBJECT

public:
    explicit TTuningLauncher(TBorder* main_window);

    // The tuning window, or null before it is first opened.
    TTuningWindow* Window() const;

private:
    QWidget* CreateWindow(TBorder* main_window) override;
    void ShowDesign(QWidget* window, const TDesign& design) override;
};

} // namespace pitchap
