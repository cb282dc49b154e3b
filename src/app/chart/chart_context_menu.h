// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of an interactive chart: "Сохранить график…",
// "Экспорт точек в CSV…", "Копировать точки", then "Сбросить масштаб".
// A chart may add items of its own below them. The exports are offered
// once the chart shows data, the reset once it is zoomed.
#pragma once

#include <QMenu>

namespace pitchap {

class TChartContextMenu : public QMenu {
    Q_OBJECT

public:
    explicit TChartContextMenu(QWidget* parent);

    QAction* SavePictureAction() const { return save_picture_; }
    QAction* ExportPointsAction() const { return export_points_; }
    QAction* CopyPointsAction() const { return copy_points_; }
    QAction* ResetZoomAction() const { return reset_zoom_; }

    // Enables the items that apply to the chart's state.
    void UpdateItems(bool has_data, bool zoomed);

private:
    QAction* save_picture_;
    QAction* export_points_;
    QAction* copy_points_;
    QAction* reset_zoom_;
};

} // namespace pitchap
