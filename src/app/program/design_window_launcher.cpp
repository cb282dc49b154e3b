// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/design_window_launcher.h"

#include "app/main_window/main_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace pitchap {

// The launcher is parented to the main window, so Qt destroys it together with that window.
TDesignWindowLauncher::TDesignWindowLauncher(TBorder* main_window, const QString& item,
                                             const QKeySequence& shortcut, bool separator_before)
    : QObject(main_window), main_window_(main_window) {
    open_ = new QAction(item, this);
    open_->setShortcut(shortcut);
    // With a window context, the shortcut fires only while the main window is the active window,
    // not while another top-level window has the focus.
    open_->setShortcutContext(Qt::WindowShortcut);
    connect(open_, &QAction::triggered, this, [this] { Open(); });
    // The action is added to the main window as well as to the menu, so its shortcut works without
    // the context menu being open.
    main_window->addAction(open_);
    QMenu* menu = main_window->Chart1->ContextMenu();
    if (separator_before)
        menu->addSeparator();
    menu->addAction(open_);
    // The launcher listens to every design from construction on, so a design made before the first
    // Open is kept for it.
    connect(main_window, &TBorder::Designed, this, &TDesignWindowLauncher::Designed);
}

void TDesignWindowLauncher::Open() {
    // The first call creates the window, fills it with the kept design and only then emits
    // Created. Receivers therefore get a window that already shows the latest design. Later calls
    // only show it and bring it to the front.
    if (window_ == nullptr) {
        window_ = CreateWindow(main_window_);
        if (last_design_)
            ShowDesign(window_, *last_design_);
        emit Created(window_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// A copy of each design is kept even while there is no window, so the first Open can show it.
void TDesignWindowLauncher::Designed(const TDesign& design) {
    last_design_ = design;
    if (window_ != nullptr)
        ShowDesign(window_, design);
}

} // namespace pitchap
