// The chart of the transient response, as an engineer works with it:
// - zoom and pan: the mouse wheel zooms the time axis around the pointer,
//   a drag with the left button zooms into the rectangle drawn, a drag with
//   the middle button (or the left one with Shift) pans, a double click
//   returns to the axes that scale to the data, as a new response does;
// - readout: over the plot, a small label shows t and h(t) of the sample
//   nearest the pointer in time, and a thin vertical line marks it;
// - markers of the response's figures (TResponseMarkers), off at start;
// - a context menu: save the picture (PNG, SVG, PDF), export the points to a
//   CSV file, copy them, reset the zoom, show the markers.
// Until a response is shown the chart looks and behaves as a plain chart:
// nothing to zoom, read or export.
//
// Zooming changes only the two axis ranges: the series keeps its points and
// only the lines and labels in view are drawn anew.
#pragma once

#include "axis_scaling.h"
#include "chart_picture.h"
#include "sample_array.h"

#include <QChartView>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
class QAction;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QMenu;
class QRubberBand;
class QTimer;
class QValueAxis;
QT_END_NAMESPACE

namespace pitchap {

class TResponseMarkers;

class TResponseChartView : public QChartView {
    Q_OBJECT

public:
    explicit TResponseChartView(QWidget* parent = nullptr);
    ~TResponseChartView() override;

    // The series that shows the response, with its time (bottom) and value
    // (left) axes; set once, after they have been added to the chart.
    void SetSeries(QLineSeries* series, QValueAxis* time_axis, QValueAxis* value_axis);

    // The series has just been given the points of a new response: the
    // chart keeps these samples for its readout, markers and export, and
    // shows the axes that scale to the data, time_range and value_range
    // (which a double click or "Сбросить масштаб" returns to). Raises nothing.
    void SetResponse(const TSampleArray& Teta, const TAxisRange& time_range,
                     const TAxisRange& value_range);
    bool HasResponse() const { return has_response_; }
    // The samples on the chart (all 0 before the first response).
    const TSampleArray& Samples() const { return *samples_; }

    // Shows the part of the response within these ranges (each min < max,
    // finite); spans too small to draw are widened around their middle.
    // Nothing to zoom before the first response.
    void ZoomTo(double t_min, double t_max, double h_min, double h_max);
    // Back to the axes that scale to the data.
    void ResetZoom();
    bool IsZoomed() const { return zoomed_; }

    // The readout: whether it shows, the sample it shows (1 … 10000) and
    // its text.
    bool ReadoutVisible() const;
    int ReadoutSample() const { return readout_sample_; }
    QString ReadoutText() const;

    void SetMarkersShown(bool shown);
    bool MarkersShown() const;
    const TResponseMarkers* Markers() const { return markers_; }

    // The context menu and its items, in the menu's order.
    QMenu* ContextMenu() const { return menu_; }
    QAction* SavePictureAction() const { return save_picture_; }
    QAction* ExportPointsAction() const { return export_points_; }
    QAction* CopyPointsAction() const { return copy_points_; }
    QAction* ResetZoomAction() const { return reset_zoom_; }
    QAction* ShowMarkersAction() const { return show_markers_; }

    // Asks the user for the file to write: the dialog's caption, the folder
    // it starts in and its filters ("PNG (*.png)", …). Gives the chosen path
    // and the filter selected, or nothing when the user cancels.
    struct TChosenFile {
        QString path;
        QString filter;
    };
    using TFileNameAsker = std::function<std::optional<TChosenFile>(
        QWidget* parent, const QString& caption, const QString& folder,
        const QStringList& filters)>;
    // The file dialog by default.
    void SetFileNameAsker(TFileNameAsker asker);

    // What the menu items do once the file is known; each raises
    // pitchap::Exception (EInOutError for a failed write) and then leaves no
    // file of its own behind. A picture's format is that of the path's
    // suffix (png, svg, pdf) or, for another suffix, fallback.
    void SavePicture(const QString& path, TPictureFormat fallback = TPictureFormat::Png);
    void ExportPoints(const QString& path) const;
    void CopyPoints() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    enum class TDrag { None, Zoom, Pan };

    QPointF ChartPoint(QPointF viewport_point) const;
    QPointF ValueAt(QPointF viewport_point) const;
    QRectF PlotAreaInViewport() const;
    void ApplyRanges(double t_min, double t_max, double h_min, double h_max);
    void ZoomByWheel();
    void ShowHome();

    void UpdateReadout(QPointF viewport_point);
    void HideReadout();
    void RefreshReadout();

    void UpdateActions();
    void SavePictureFromMenu();
    void ExportPointsFromMenu();
    std::optional<TChosenFile> AskFile(const QString& caption, const QStringList& filters);

    QLineSeries* series_ = nullptr;
    QValueAxis* time_axis_ = nullptr;
    QValueAxis* value_axis_ = nullptr;

    std::unique_ptr<TSampleArray> samples_;
    bool has_response_ = false;
    TAxisRange home_time_{0.0, 1.0, 5};
    TAxisRange home_value_{0.0, 1.0, 5};
    bool zoomed_ = false;

    TDrag drag_ = TDrag::None;
    QPointF drag_origin_; // where the rubber band began, or the pointer's last place in a pan
    QRubberBand* rubber_band_ = nullptr;
    QTimer* wheel_timer_ = nullptr;
    double wheel_notches_ = 0.0; // turned since the last zoom step
    QPointF wheel_at_;

    QGraphicsLineItem* cursor_line_ = nullptr;
    QGraphicsEllipseItem* cursor_dot_ = nullptr;
    QGraphicsRectItem* readout_box_ = nullptr;
    QGraphicsSimpleTextItem* readout_text_ = nullptr;
    int readout_sample_ = 0;
    std::optional<QPointF> pointer_; // the pointer over the viewport, while it is there

    TResponseMarkers* markers_ = nullptr;

    QMenu* menu_ = nullptr;
    QAction* save_picture_ = nullptr;
    QAction* export_points_ = nullptr;
    QAction* copy_points_ = nullptr;
    QAction* reset_zoom_ = nullptr;
    QAction* show_markers_ = nullptr;

    TFileNameAsker ask_file_;
    QString last_folder_;
};

} // namespace pitchap
