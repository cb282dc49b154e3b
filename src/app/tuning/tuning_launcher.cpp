// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_launcher.h"

#include "app/main_window/main_window.h"
#include "app/tuning/tuning_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace pitchap {

TTuningLauncher::TTuningLauncher(TBorder* main_window)
    : QObject(main_window), main_window_(main_window) {
    open_ = new QAction(QStringLiteral("Настройка автопилота…"), this);
    // Beside the analysis window's Ctrl+Shift+A; no field uses it.
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    open_->setShortcutContext(Qt::WindowShortcut);
    connect(open_, &QAction::triggered, this, [this] { Open(); });
    main_window->addAction(open_);
    QMenu* menu = main_window->Chart1->ContextMenu();
    menu->addAction(open_);
    connect(main_window, &TBorder::Designed, this, &TTuningLauncher::Designed);
}

void TTuningLauncher::Open() {
    if (window_ == nullptr) {
        // A window of its own that closes with the main window.
        window_ = new TTuningWindow(main_window_);
        if (last_design_)
            window_->SetDesign(*last_design_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TTuningLauncher::Designed(const TLoopDesign& design) {
    last_design_ = design;
    if (window_ != nullptr)
        window_->SetDesign(design);
}

} // namespace pitchap
