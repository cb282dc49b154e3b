// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/interactive_chart_view.h"

#include "app/chart/chart_context_menu.h"
#include "app/chart/chart_export.h"
#include "app/chart/chart_number_locale.h"
#include "app/chart/chart_zoom_pan.h"
#include "app/chart/reduced_line_series.h"
#include "app/program/application.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QValueAxis>
#include <QWheelEvent>

namespace pitchap {

namespace {

const QStringList PictureFilters{QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)"),
                                 QStringLiteral("PDF (*.pdf)")};
// The point exports offer CSV only; the picture filters above decide the format as well, in
// SavePictureFromMenu.
const QStringList PointsFilters{QStringLiteral("CSV (*.csv)")};

} // namespace

TInteractiveChartView::TInteractiveChartView(QWidget* parent)
    : QChartView(parent), zoom_pan_(new TChartZoomPan(this)), readout_(chart()),
      menu_(new TChartContextMenu(this)), ask_file_(AskWithFileDialog) {
    // Move events must arrive with no button pressed too, or the readout would follow the pointer
    // only during a drag.
    viewport()->setMouseTracking(true);
    // Zooming in or going back home enables or disables "Сбросить масштаб" in the menu.
    connect(zoom_pan_, &TChartZoomPan::ZoomChanged, this, [this] { UpdateActions(); });
    connect(menu_->SavePictureAction(), &QAction::triggered, this,
            [this] { SavePictureFromMenu(); });
    connect(menu_->ExportPointsAction(), &QAction::triggered, this,
            [this] { ExportPointsFromMenu(); });
    connect(menu_->CopyPointsAction(), &QAction::triggered, this,
            [this] { CallEventHandler([this] { CopyPoints(); }); });
    connect(menu_->ResetZoomAction(), &QAction::triggered, this, [this] { ResetZoom(); });
    chart()->setLocalizeNumbers(true);
    // With setLocalizeNumbers on, the tick labels use the chart's locale, so they follow
    // number_format_ from the start.
    chart()->setLocale(ChartNumberLocale(number_format_));
    // Nothing is shown yet, so this leaves the data items disabled.
    UpdateActions();
}

TInteractiveChartView::~TInteractiveChartView() = default;

void TInteractiveChartView::SetPlot(QAbstractSeries* series, QAbstractAxis* x_axis,
                                    QAbstractAxis* y_axis) {
    // Each call adds the connections below again, so it is made once per chart, after the axes are
    // attached.
    zoom_pan_->SetAxes(series, x_axis, y_axis);
    readout_.SetSeries(series);
    // Only value and logarithmic axes report range changes here; an axis of another type is not
    // followed.
    for (QAbstractAxis* axis : {x_axis, y_axis}) {
        if (auto* value_axis = qobject_cast<QValueAxis*>(axis))
            connect(value_axis, &QValueAxis::rangeChanged, this, &TInteractiveChartView::PlotMoved);
        else if (auto* log_axis = qobject_cast<QLogValueAxis*>(axis))
            connect(log_axis, &QLogValueAxis::rangeChanged, this,
                    &TInteractiveChartView::PlotMoved);
    }
    connect(chart(), &QChart::plotAreaChanged, this, &TInteractiveChartView::PlotMoved);
    // A new range or plot area redraws the reduced lines and moves the readout to whatever point
    // now lies under the still pointer.
    connect(this, &TInteractiveChartView::PlotMoved, this, [this] {
        FollowPlot();
        RefreshReadout();
    });
    // The lines are fitted to the current plot at once, before any range or area change.
    FollowPlot();
}

void TInteractiveChartView::FollowPlot() {
    // Series other than TLineSeries are drawn by Qt Charts itself and need no notice.
    for (QAbstractSeries* series : chart()->series())
        if (auto* line = qobject_cast<TLineSeries*>(series))
            line->PlotChanged();
}

void TInteractiveChartView::SetMinXSpan(double span) {
    zoom_pan_->SetMinXSpan(span);
}

void TInteractiveChartView::SetReadoutLookup(TReadoutLookup lookup) {
    readout_.SetLookup(std::move(lookup));
}

void TInteractiveChartView::SetPointsCsv(TPointsCsv csv) {
    points_csv_ = std::move(csv);
}

void TInteractiveChartView::SetNumberFormat(const TFormatSettings& format) {
    // An unchanged format neither relabels the chart nor calls the derived hook.
    if (format == number_format_)
        return;
    number_format_ = format;
    // The locale comes first, then the derived chart's own numbers, then the readout, so each
    // shows the new separator.
    chart()->setLocale(ChartNumberLocale(number_format_));
    NumberFormatChanged();
    RefreshReadout();
}

void TInteractiveChartView::ShowData(const TAxisRange& x_range, const TAxisRange& y_range) {
    // SetHome enables zoom and pan and shows the home ranges; the menu and the readout then follow
    // the new data.
    zoom_pan_->SetHome(x_range, y_range);
    UpdateActions();
    RefreshReadout();
}

bool TInteractiveChartView::HasData() const {
    return zoom_pan_->Enabled();
}

void TInteractiveChartView::ZoomTo(double x_min, double x_max, double y_min, double y_max) {
    zoom_pan_->ZoomTo(x_min, x_max, y_min, y_max);
}

void TInteractiveChartView::ResetZoom() {
    zoom_pan_->ResetZoom();
}

bool TInteractiveChartView::IsZoomed() const {
    return zoom_pan_->IsZoomed();
}

// --- The readout ---

bool TInteractiveChartView::ReadoutVisible() const {
    return readout_.Visible();
}

int TInteractiveChartView::ReadoutIndex() const {
    return readout_.Index();
}

QString TInteractiveChartView::ReadoutText() const {
    return readout_.Text();
}

void TInteractiveChartView::UpdateReadout(QPointF viewport_point) {
    // During a drag the readout would hide the rubber band or lag behind a pan, so it is hidden.
    if (!HasData() || zoom_pan_->Dragging()) {
        readout_.Hide();
        return;
    }
    // Viewport pixels are mapped into the scene and then into the chart item's coordinates, which
    // the readout expects.
    readout_.Update(chart()->mapFromScene(viewportTransform().inverted().map(viewport_point)));
}

void TInteractiveChartView::RefreshReadout() {
    // After a range change the pointer has not moved, so its last known place is used again.
    if (pointer_)
        UpdateReadout(*pointer_);
    else
        readout_.Hide();
}

// --- The mouse ---

void TInteractiveChartView::mousePressEvent(QMouseEvent* event) {
    // A gesture is taken whole: Qt Charts never sees it and the readout is hidden until the
    // pointer moves without one.
    if (zoom_pan_->MousePress(event)) {
        readout_.Hide();
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void TInteractiveChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // The place is kept even during a gesture, so a refresh after it uses where the pointer is
    // now.
    pointer_ = at;
    if (zoom_pan_->MouseMove(event)) {
        event->accept();
        return;
    }
    UpdateReadout(at);
    QChartView::mouseMoveEvent(event);
}

void TInteractiveChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (zoom_pan_->MouseRelease(event)) {
        // The zoom or pan has just ended, so the readout appears at once at the release point.
        UpdateReadout(event->position());
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void TInteractiveChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (zoom_pan_->MouseDoubleClick(event)) {
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void TInteractiveChartView::wheelEvent(QWheelEvent* event) {
    if (zoom_pan_->Wheel(event))
        event->accept();
    else
        event->ignore();
}

bool TInteractiveChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        // With no pointer, the next RefreshReadout hides the readout instead of showing a point
        // where the pointer was.
        pointer_.reset();
        readout_.Hide();
    }
    return QChartView::viewportEvent(event);
}

// --- The menu ---

QMenu* TInteractiveChartView::ContextMenu() const {
    return menu_;
}
QAction* TInteractiveChartView::SavePictureAction() const {
    return menu_->SavePictureAction();
}
QAction* TInteractiveChartView::ExportPointsAction() const {
    return menu_->ExportPointsAction();
}
QAction* TInteractiveChartView::CopyPointsAction() const {
    return menu_->CopyPointsAction();
}
QAction* TInteractiveChartView::ResetZoomAction() const {
    return menu_->ResetZoomAction();
}

void TInteractiveChartView::contextMenuEvent(QContextMenuEvent* event) {
    // An open rubber band would stay on the chart while the menu runs, so the drag ends first;
    // exec then waits until the menu closes.
    zoom_pan_->CancelDrag();
    readout_.Hide();
    UpdateActions();
    menu_->exec(event->globalPos());
    event->accept();
}

void TInteractiveChartView::UpdateActions() {
    menu_->UpdateItems(HasData(), IsZoomed());
}

// --- The exports ---

void TInteractiveChartView::SetFileNameAsker(TFileNameAsker asker) {
    // A null asker restores the file dialog.
    ask_file_ = asker ? std::move(asker) : TFileNameAsker(AskWithFileDialog);
}

std::optional<TChosenFile> TInteractiveChartView::AskFile(const QString& caption,
                                                          const QStringList& filters) {
    readout_.Hide();
    // The first dialog opens in the home folder, later ones in the folder of the last file chosen.
    const QString folder = last_folder_.isEmpty() ? QDir::homePath() : last_folder_;
    std::optional<TChosenFile> chosen = ask_file_(window(), caption, folder, filters);
    // A cancelled dialog or an empty path leaves last_folder_ as it was.
    if (!chosen || chosen->path.isEmpty())
        return std::nullopt;
    last_folder_ = QFileInfo(chosen->path).absolutePath();
    return chosen;
}

void TInteractiveChartView::SavePictureFromMenu() {
    CallEventHandler([this] {
        const std::optional<TChosenFile> chosen =
            AskFile(QCoreApplication::translate("ChartMenu", "Сохранить график"), PictureFilters);
        if (!chosen)
            return;
        const std::optional<TPictureFormat> by_filter =
            PictureFormatOfFile(QStringLiteral("x.") + SuffixOfFilter(chosen->filter));
        SavePicture(chosen->path, by_filter.value_or(TPictureFormat::Png));
    });
}

void TInteractiveChartView::ExportPointsFromMenu() {
    CallEventHandler([this] {
        const std::optional<TChosenFile> chosen =
            AskFile(QCoreApplication::translate("ChartMenu", "Экспорт точек в CSV"), PointsFilters);
        if (chosen)
            ExportPoints(chosen->path);
    });
}

void TInteractiveChartView::SavePicture(const QString& path, TPictureFormat fallback) {
    // Without data there is nothing to save; the readout is hidden so that it stays out of the
    // picture taken from the view.
    if (!HasData())
        return;
    readout_.Hide();
    SaveChartPicture(this, path, fallback);
}

void TInteractiveChartView::ExportPoints(const QString& path) const {
    // Without data or a CSV source nothing is written and no error is raised.
    if (HasData() && points_csv_)
        SaveChartPoints(path, points_csv_());
}

void TInteractiveChartView::CopyPoints() const {
    // Copying has the same conditions as the export; the same CSV text goes to the clipboard.
    if (HasData() && points_csv_)
        CopyChartPoints(points_csv_());
}

} // namespace pitchap
