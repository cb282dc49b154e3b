// SPDX-License-Identifier: GPL-3.0-or-later
// The way from the main window to a window that follows its designs (the
// analysis and the tuning window): an item in the chart's context menu and a
// shortcut anywhere in the main window. There is one such window; it is
// created the first time it is opened, and opening it again brings it to the
// front. It shows the last Build whose design succeeded, also one made before
// it was first opened.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <QObject>

#include <optional>

QT_BEGIN_NAMESPACE
class QAction;
class QKeySequence;
class QWidget;
QT_END_NAMESPACE

namespace pitchap {

class TBorder;

class TDesignWindowLauncher : public QObject {
    Q_OBJECT

public:
    QAction* OpenAction() const { return open_; }
    // Shows the window (created on first use) and brings it to the front.
    void Open();

signals:
    // The window has just been created, with the last design if there was
    // one, and is about to show for the first time.
    void Created(QWidget* window);

protected:
    // A child of the main window; adds the menu item (after a separator when
    // asked) and the shortcut to it.
    TDesignWindowLauncher(TBorder* main_window, const QString& item, const QKeySequence& shortcut,
                          bool separator_before);

    // The window, a child of the main window that closes with it.
    virtual QWidget* CreateWindow(TBorder* main_window) = 0;
    virtual void ShowDesign(QWidget* window, const TDesign& design) = 0;

    // Null before the window is first opened.
    QWidget* window_ = nullptr;

private:
    void Designed(const TDesign& design);

    TBorder* main_window_;
    QAction* open_ = nullptr;
    std::optional<TDesign> last_design_;
};

} // namespace pitchap
