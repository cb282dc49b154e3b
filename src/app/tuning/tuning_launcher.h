// SPDX-License-Identifier: GPL-3.0-or-later
// The way from the main window to the tuning window: the item
// "Настройка автопилота…" in the chart's context menu (after the analysis
// item) and the shortcut Ctrl+Shift+T anywhere in the main window. There is
// one tuning window, created when first opened; opening it again brings it
// to the front. It tunes the last Build whose design succeeded, also one made
// before it was first opened.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <QObject>

#include <optional>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

namespace pitchap {

class TBorder;
class TTuningWindow;

class TTuningLauncher : public QObject {
    Q_OBJECT

public:
    explicit TTuningLauncher(TBorder* main_window);

    QAction* OpenAction() const { return open_; }
    void Open();
    TTuningWindow* Window() const { return window_; }

private:
    void Designed(const TLoopDesign& design);

    TBorder* main_window_;
    QAction* open_ = nullptr;
    TTuningWindow* window_ = nullptr;
    std::optional<TLoopDesign> last_design_;
};

} // namespace pitchap
