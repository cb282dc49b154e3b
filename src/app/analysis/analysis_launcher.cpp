// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/analysis_launcher.h"

#include "app/analysis/analysis_window.h"
#include "app/main_window/main_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace pitchap {

TAnalysisLauncher::TAnalysisLauncher(TBorder* main_window)
    : QObject(main_window), main_window_(main_window) {
    open_ = new QAction(QStringLiteral("Анализ системы…"), this);
    // Not Ctrl+A, which selects the text of a field.
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    open_->setShortcutContext(Qt::WindowShortcut);
    connect(open_, &QAction::triggered, this, [this] { Open(); });
    main_window->addAction(open_);
    QMenu* menu = main_window->Chart1->ContextMenu();
    menu->addSeparator();
    menu->addAction(open_);
    connect(main_window, &TBorder::Designed, this, &TAnalysisLauncher::Designed);
}

void TAnalysisLauncher::Open() {
    if (window_ == nullptr) {
        // A window of its own that closes with the main window.
        window_ = new TAnalysisWindow(main_window_);
        if (last_design_)
            window_->SetDesign(*last_design_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TAnalysisLauncher::Designed(const TLoopDesign& design) {
    last_design_ = design;
    if (window_ != nullptr)
        window_->SetDesign(design);
}

} // namespace pitchap
