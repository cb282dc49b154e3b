// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/analysis_launcher.h"

#include "app/analysis/analysis_window.h"
#include "app/main_window/main_window.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace pitchap {

// Not Ctrl+A, which selects the text of a field.
TAnalysisLauncher::TAnalysisLauncher(TBorder* main_window)
    : TDesignWindowLauncher(main_window, QCoreApplication::translate("Launcher", "Анализ системы…"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), true) {}

// window_ is held by the base launcher; this cast holds because CreateWindow makes the only
// window.
TAnalysisWindow* TAnalysisLauncher::Window() const {
    return static_cast<TAnalysisWindow*>(window_);
}

// Called by the base launcher the first time the window is opened.
QWidget* TAnalysisLauncher::CreateWindow(TBorder* main_window) {
    return new TAnalysisWindow(main_window);
}

// window is the one CreateWindow returned, so the cast holds.
void TAnalysisLauncher::ShowDesign(QWidget* window, const TDesign& design) {
    static_cast<TAnalysisWindow*>(window)->SetDesign(design);
}

} // namespace pitchap
