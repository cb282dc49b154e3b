// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_launcher.h"

#include "app/main_window/main_window.h"
#include "app/tuning/tuning_window.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace pitchap {

// Beside the analysis window's Ctrl+Shift+A; no field uses it.
TTuningLauncher::TTuningLauncher(TBorder* main_window)
    : TDesignWindowLauncher(main_window,
                            QCoreApplication::translate("Launcher", "Настройка автопилота…"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), false) {}

// window_ is null until the window is first created; the cast assumes every window it holds came
// from CreateWindow.
TTuningWindow* TTuningLauncher::Window() const {
    return static_cast<TTuningWindow*>(window_);
}

QWidget* TTuningLauncher::CreateWindow(TBorder* main_window) {
    return new TTuningWindow(main_window);
}

// Assumes the window passed in is one that CreateWindow made, so it can be cast to TTuningWindow.
void TTuningLauncher::ShowDesign(QWidget* window, const TDesign& design) {
    static_cast<TTuningWindow*>(window)->SetDesign(design);
}

} // namespace pitchap
