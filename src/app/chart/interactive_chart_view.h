// SPDX-License-Identifier: GPL-3.0-or-later
// A chart an engineer works with: zoom and pan with the mouse
// (TChartZoomPan), the readout of the data point under the pointer
// (TChartReadout) and a context menu (TChartContextMenu) that saves the
// picture (PNG, SVG, PDF), exports the points to a CSV file, copies them,
// and resets the zoom. Until the chart shows data it looks and behaves as a
// plain chart: nothing to zoom, read or export.
//
// A chart of any data uses it as it is: add the series and axes to chart(),
// then SetPlot, SetReadoutLookup and SetPointsCsv once, and ShowData with
// the ranges that scale to the data each time the data change. Its line
// series of many points are best TLineSeries, which draw only what the
// raster they are drawn on can show (the screen's, or a picture's at the
// picture's resolution); the view tells them when the plot moves. Its
// window gives it the window's number format (SetNumberFormat) when it is
// made and again when the format changes; the tick labels, the readout and
// the exports follow it.
#pragma once

#include "app/chart/axis_scaling.h"
#include "app/chart/chart_picture.h"
#include "app/chart/chart_readout.h"
#include "app/chart/save_file_dialog.h"
#include "core/text/format_settings.h"

#include <QChartView>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QAbstractSeries;
class QAction;
class QMenu;
QT_END_NAMESPACE

namespace pitchap {

class TChartContextMenu;
class TChartZoomPan;

class TInteractiveChartView : public QChartView {
    Q_OBJECT

public:
    using TChosenFile = pitchap::TChosenFile;
    using TFileNameAsker = pitchap::TFileNameAsker;
    // The points as CSV text, for the export and the clipboard.
    using TPointsCsv = std::function<std::string()>;

    explicit TInteractiveChartView(QWidget* parent = nullptr);
    ~TInteractiveChartView() override;

    // The axes that the mouse zooms and pans (QValueAxis or QLogValueAxis)
    // and a series attached to both; set once, after they have been added
    // to the chart.
    void SetPlot(QAbstractSeries* series, QAbstractAxis* x_axis, QAbstractAxis* y_axis);
    // The narrowest x range that zooming shows (decades on a log axis).
    void SetMinXSpan(double span);
    void SetReadoutLookup(TReadoutLookup lookup);
    void SetPointsCsv(TPointsCsv csv);

    // The number format of the tick labels, the readout and the exports
    // (the default settings until the window gives its own); a change
    // relabels the chart at once.
    void SetNumberFormat(const TFormatSettings& format);
    const TFormatSettings& NumberFormat() const { return number_format_; }

    // The series show new data: these are the ranges that scale to it, shown
    // now (a double click or "Сбросить масштаб" returns to them).
    void ShowData(const TAxisRange& x_range, const TAxisRange& y_range);
    bool HasData() const;

    // Shows the data within these ranges (each min < max, finite); spans
    // too small to draw are widened around their middle. Nothing to zoom
    // before the first data.
    void ZoomTo(double x_min, double x_max, double y_min, double y_max);
    // Back to the ranges that scale to the data.
    void ResetZoom();
    bool IsZoomed() const;

    // The readout: whether it shows, the point it shows (as the lookup
    // counts them) and its text.
    bool ReadoutVisible() const;
    int ReadoutIndex() const;
    QString ReadoutText() const;

    // The context menu and its items, in the menu's order.
    QMenu* ContextMenu() const;
    QAction* SavePictureAction() const;
    QAction* ExportPointsAction() const;
    QAction* CopyPointsAction() const;
    QAction* ResetZoomAction() const;

    // The file dialog by default.
    void SetFileNameAsker(TFileNameAsker asker);

    // What the menu items do once the file is known; each raises
    // pitchap::Exception (EInOutError for a failed write) and then leaves no
    // file of its own behind. A picture's format is that of the path's
    // suffix (png, svg, pdf) or, for another suffix, fallback.
    void SavePicture(const QString& path, TPictureFormat fallback = TPictureFormat::Png);
    void ExportPoints(const QString& path) const;
    void CopyPoints() const;

signals:
    // The shown ranges or the plot area changed: whatever is drawn over the
    // plot in data coordinates moves.
    void PlotMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    TChartContextMenu* Menu() const { return menu_; }
    // The number format has just changed: what a derived chart writes in
    // numbers of its own follows it.
    virtual void NumberFormatChanged() {}

private:
    // Tells each TLineSeries of the chart that the plot moved.
    void FollowPlot();
    void UpdateReadout(QPointF viewport_point);
    void RefreshReadout();
    void UpdateActions();
    void SavePictureFromMenu();
    void ExportPointsFromMenu();
    std::optional<TChosenFile> AskFile(const QString& caption, const QStringList& filters);

    TChartZoomPan* zoom_pan_;
    TChartReadout readout_;
    TChartContextMenu* menu_;
    std::optional<QPointF> pointer_; // the pointer over the viewport, while it is there

    TFormatSettings number_format_;

    TPointsCsv points_csv_;
    TFileNameAsker ask_file_;
    QString last_folder_;
};

} // namespace pitchap
