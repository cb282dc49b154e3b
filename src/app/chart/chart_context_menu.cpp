// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/chart_context_menu.h"

#include <QCoreApplication>

namespace pitchap {

// The four actions are made in the order the menu lists them, the separator just before the reset.
// Their texts are looked up in the "ChartMenu" translation context.
TChartContextMenu::TChartContextMenu(QWidget* parent) : QMenu(parent) {
    save_picture_ = addAction(QCoreApplication::translate("ChartMenu", "Сохранить график…"));
    export_points_ = addAction(QCoreApplication::translate("ChartMenu", "Экспорт точек в CSV…"));
    copy_points_ = addAction(QCoreApplication::translate("ChartMenu", "Копировать точки"));
    addSeparator();
    reset_zoom_ = addAction(QCoreApplication::translate("ChartMenu", "Сбросить масштаб"));
}

// The three exports follow has_data alone. The reset needs data and a zoom, so a zoomed chart
// without data offers no reset.
void TChartContextMenu::UpdateItems(bool has_data, bool zoomed) {
    save_picture_->setEnabled(has_data);
    export_points_->setEnabled(has_data);
    copy_points_->setEnabled(has_data);
    reset_zoom_->setEnabled(has_data && zoomed);
}

} // namespace pitchap
