/*
 * Shows a step response h(t) as a line chart and adds rubber-band and wheel zoom, panning, a
 * readout that follows the pointer, and a context menu that saves a picture, exports the samples
 * as CSV or copies them to the clipboard. SetSeries must be called before SetResponse or any zoom,
 * because the axes, series and markers it stores are used elsewhere without checks. SetResponse
 * copies the samples, stores the data-scaled home ranges and shows them. Every zoom passes through
 * ZoomTo, which goes back to the home view when asked for exactly the home ranges. The drag state
 * drag_ runs from a press to its release, and the readout is redrawn whenever an axis range or the
 * plot area changes.
 */
#include "response_chart_view.h"

#include "application.h"
#include "number_qtext.h"
#include "replace_file.h"
#include "response_markers.h"
#include "samples_csv.h"
#include "step_metrics.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPen>
#include <QRegularExpression>
#include <QRubberBand>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace pitchap {

namespace {

// A drag shorter than this, in pixels, is a click.
constexpr double MinDragPixels = 4.0;
// One notch of the wheel (120 eighths of a degree) shows this share of the
// time range; the other way round 1 / share.
constexpr double WheelZoomShare = 0.8;
// The narrowest time range shown: five sample steps.
constexpr double MinTimeSpan = 0.05;
// The narrowest value range, as a share of the data-scaled one.
constexpr double MinValueSpanShare = 1e-6;
// The readout's label keeps this distance from the pointer.
constexpr double ReadoutOffset = 14.0;

// The first filter of each list gives the dialog's default suffix.
const QStringList PictureFilters{QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)"),
                                 QStringLiteral("PDF (*.pdf)")};
const QStringList PointsFilters{QStringLiteral("CSV (*.csv)")};

// The suffix that a filter such as "PNG (*.png)" names: "png".
QString SuffixOfFilter(const QString& filter) {
    // Compiled once; a filter with no "*.suffix" part gives an empty suffix.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    return pattern.match(filter).captured(1);
}

// Returns the chosen path with the name filter selected at the time, or nothing when the dialog is
// cancelled or returns no file.
std::optional<TResponseChartView::TChosenFile> AskWithFileDialog(QWidget* parent,
                                                                 const QString& caption,
                                                                 const QString& folder,
                                                                 const QStringList& filters) {
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // In the language of the window.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Сохранить"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    // A name typed without a suffix gets that of the selected filter before
    // the dialog asks whether to replace an existing file.
    dialog.setDefaultSuffix(SuffixOfFilter(filters.value(0)));
    // With the dialog as context, the connection is removed when the dialog is destroyed at the
    // end of this function.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return TResponseChartView::TChosenFile{dialog.selectedFiles().first(),
                                           dialog.selectedNameFilter()};
}

std::string LocalPath(const QString& path) {
    // encodeName turns the path into the platform's encoding for file names, for the std::string
    // file functions below.
    return QFile::encodeName(path).toStdString();
}

// The sample (1 … Count) whose time lies nearest t; the earlier of two
// equally near.
int NearestSample(double t) {
    // The guess treats sample k as lying near (k − 1) × 0.01 s and is clamped to 1 … Count. The
    // loop then compares SampleTime itself for the guess and its two neighbours, to settle
    // rounding. Example: t = 0.034 gives round(3.4) = 3, so the guess is 4 and samples 3, 4 and 5
    // are compared.
    const double step_index = std::round(t / 0.01);
    const int guess = 1 + static_cast<int>(std::clamp(step_index, 0.0, TSampleArray::Count - 1.0));
    int best = guess;
    for (int k = std::max(1, guess - 1); k <= std::min(TSampleArray::Count, guess + 1); ++k)
        if (std::fabs(t - SampleTime(k)) < std::fabs(t - SampleTime(best)) ||
            (std::fabs(t - SampleTime(k)) == std::fabs(t - SampleTime(best)) && k < best))
            best = k;
    return best;
}

// min < max, max - min at least min_span: a narrower range is widened
// around its middle.
void Widen(double& min, double& max, double min_span) {
    if (max - min >= min_span)
        return;
    // Halving each end before adding cannot overflow, even for ends near the largest double.
    // Example: 1.00 … 1.02 with min_span 0.05 becomes 0.985 … 1.035.
    const double middle = min / 2.0 + max / 2.0;
    min = middle - min_span / 2.0;
    max = middle + min_span / 2.0;
}

// A zoomed axis shows ticks on round numbers within its range.
void ShowZoomedRange(QValueAxis* axis, double min, double max) {
    // The anchor and interval come from a rounded range, so ticks fall on round values while the
    // axis shows exactly min … max.
    const TAxisRange round = AxisRangeFor(min, max);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(round.Min);
    axis->setTickInterval((round.Max - round.Min) / (round.TickCount - 1));
    axis->setRange(min, max);
}

// The home view goes back to a fixed tick count over the data-scaled range.
void ShowDataRange(QValueAxis* axis, const TAxisRange& range) {
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(range.Min, range.Max);
    axis->setTickCount(range.TickCount);
}

} // namespace

TResponseChartView::TResponseChartView(QWidget* parent)
    : QChartView(parent), samples_(std::make_unique<TSampleArray>()) {
    // Tracking makes move events arrive with no button held, which drives the readout.
    viewport()->setMouseTracking(true);
    wheel_timer_ = new QTimer(this);
    wheel_timer_->setSingleShot(true);
    // A zero-interval single-shot timer fires once pending events have been handled, so wheel
    // events that arrive together are zoomed in one step.
    wheel_timer_->setInterval(0);
    connect(wheel_timer_, &QTimer::timeout, this, [this] { ZoomByWheel(); });
    rubber_band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    rubber_band_->hide();

    // The readout: a line across the plot, a ring at the sample, a label in
    // the colours of a tooltip. Hidden until the pointer is over the plot.
    QChart* chart = this->chart();
    cursor_line_ = new QGraphicsLineItem(chart);
    cursor_line_->setPen(QPen(QColor(60, 60, 60, 200), 0));
    cursor_line_->setZValue(20);
    // The ring's rectangle is centred on its position, so setPos places its middle on the sample.
    cursor_dot_ = new QGraphicsEllipseItem(-3.5, -3.5, 7.0, 7.0, chart);
    cursor_dot_->setPen(QPen(QColor(60, 60, 60), 1.5));
    cursor_dot_->setZValue(21);
    readout_box_ = new QGraphicsRectItem(chart);
    readout_box_->setPen(QPen(QColor(118, 118, 118), 0));
    readout_box_->setBrush(QToolTip::palette().color(QPalette::ToolTipBase));
    readout_box_->setZValue(22);
    // As a child of the box, the text moves and hides with it.
    readout_text_ = new QGraphicsSimpleTextItem(readout_box_);
    readout_text_->setFont(QToolTip::font());
    readout_text_->setBrush(QToolTip::palette().color(QPalette::ToolTipText));
    for (QGraphicsItem* item :
         std::initializer_list<QGraphicsItem*>{cursor_line_, cursor_dot_, readout_box_}) {
        // The readout items take no clicks, so presses reach the view's own handlers.
        item->setAcceptedMouseButtons(Qt::NoButton);
        item->hide();
    }

    menu_ = new QMenu(this);
    save_picture_ = menu_->addAction(QStringLiteral("Сохранить график…"));
    export_points_ = menu_->addAction(QStringLiteral("Экспорт точек в CSV…"));
    copy_points_ = menu_->addAction(QStringLiteral("Копировать точки"));
    menu_->addSeparator();
    reset_zoom_ = menu_->addAction(QStringLiteral("Сбросить масштаб"));
    show_markers_ = menu_->addAction(QStringLiteral("Показать характеристики"));
    show_markers_->setCheckable(true);
    connect(save_picture_, &QAction::triggered, this, [this] { SavePictureFromMenu(); });
    connect(export_points_, &QAction::triggered, this, [this] { ExportPointsFromMenu(); });
    connect(copy_points_, &QAction::triggered, this,
            [this] { CallEventHandler([this] { CopyPoints(); }); });
    connect(reset_zoom_, &QAction::triggered, this, [this] { ResetZoom(); });
    connect(show_markers_, &QAction::toggled, this, [this](bool shown) { SetMarkersShown(shown); });

    ask_file_ = AskWithFileDialog;
    // With no response yet, the saving, export and copy actions start disabled.
    UpdateActions();
}

TResponseChartView::~TResponseChartView() = default;

void TResponseChartView::SetSeries(QLineSeries* series, QValueAxis* time_axis,
                                   QValueAxis* value_axis) {
    series_ = series;
    time_axis_ = time_axis;
    value_axis_ = value_axis;
    // The markers are hidden here until SetResponse gives them figures.
    markers_ = new TResponseMarkers(chart(), series);
    markers_->hide();
    // Changes to either axis's range or the plot area redraw the markers and the readout.
    auto ranges_changed = [this] {
        markers_->update();
        RefreshReadout();
    };
    connect(time_axis_, &QValueAxis::rangeChanged, this, ranges_changed);
    connect(value_axis_, &QValueAxis::rangeChanged, this, ranges_changed);
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        markers_->PlotAreaChanged();
        RefreshReadout();
    });
}

void TResponseChartView::SetResponse(const TSampleArray& Teta, const TAxisRange& time_range,
                                     const TAxisRange& value_range) {
    *samples_ = Teta;
    has_response_ = true;
    home_time_ = time_range;
    home_value_ = value_range;
    // A drag in progress is dropped, because the ranges it works on are replaced.
    if (drag_ != TDrag::None) {
        drag_ = TDrag::None;
        rubber_band_->hide();
        viewport()->unsetCursor();
    }
    // Wheel turns made for the previous response zoom nothing.
    wheel_timer_->stop();
    wheel_notches_ = 0.0;
    ShowHome();
    markers_->SetFigures(MarkerFiguresFor(Teta));
    // The markers follow the menu's check mark.
    markers_->setVisible(show_markers_->isChecked());
    UpdateActions();
    RefreshReadout();
}

void TResponseChartView::ZoomTo(double t_min, double t_max, double h_min, double h_max) {
    if (!has_response_)
        return;
    Widen(t_min, t_max, MinTimeSpan);
    // The narrowest value range scales with the home one: a home range of 0 … 2 allows no narrower
    // than 2e-6.
    Widen(h_min, h_max, (home_value_.Max - home_value_.Min) * MinValueSpanShare);
    // Asking for exactly the home ranges, as wheel zoom does when it zooms all the way out with
    // values at home, restores the fixed home ticks and clears zoomed_.
    if (t_min == home_time_.Min && t_max == home_time_.Max && h_min == home_value_.Min &&
        h_max == home_value_.Max) {
        ShowHome();
        return;
    }
    ApplyRanges(t_min, t_max, h_min, h_max);
    zoomed_ = true;
    UpdateActions();
}

void TResponseChartView::ResetZoom() {
    if (has_response_)
        ShowHome();
}

void TResponseChartView::ShowHome() {
    ShowDataRange(time_axis_, home_time_);
    ShowDataRange(value_axis_, home_value_);
    zoomed_ = false;
    UpdateActions();
}

void TResponseChartView::ApplyRanges(double t_min, double t_max, double h_min, double h_max) {
    ShowZoomedRange(time_axis_, t_min, t_max);
    ShowZoomedRange(value_axis_, h_min, h_max);
}

QPointF TResponseChartView::ChartPoint(QPointF viewport_point) const {
    // Viewport pixels are mapped to the scene and then into the chart item's coordinates.
    return chart()->mapFromScene(viewportTransform().inverted().map(viewport_point));
}

QPointF TResponseChartView::ValueAt(QPointF viewport_point) const {
    return chart()->mapToValue(ChartPoint(viewport_point), series_);
}

QRectF TResponseChartView::PlotAreaInViewport() const {
    // The plot area in viewport pixels, comparable with mouse positions.
    const QRectF scene_area = chart()->mapRectToScene(chart()->plotArea());
    return viewportTransform().mapRect(scene_area);
}

// --- The readout ---

bool TResponseChartView::ReadoutVisible() const {
    return readout_box_->isVisible();
}

QString TResponseChartView::ReadoutText() const {
    return readout_text_->text();
}

// The readout snaps to the sample nearest the pointer's time, not to the pointer itself, and is
// hidden without a response, during a drag, or outside the plot area.
void TResponseChartView::UpdateReadout(QPointF viewport_point) {
    const QRectF area = chart()->plotArea();
    const QPointF point = ChartPoint(viewport_point);
    if (!has_response_ || drag_ != TDrag::None || !area.contains(point)) {
        HideReadout();
        return;
    }
    const int k = NearestSample(chart()->mapToValue(point, series_).x());
    const double t = SampleTime(k);
    const double h = (*samples_)[k];

    // A sample whose value is not finite is placed at 0 only to find its x position; its ring
    // stays hidden.
    const QPointF at = chart()->mapToPosition(QPointF(t, std::isfinite(h) ? h : 0.0), series_);
    // Clamping keeps the line inside the plot when the nearest sample lies just outside the shown
    // time range.
    const double x = std::clamp(at.x(), area.left(), area.right());
    cursor_line_->setLine(QLineF(x, area.top(), x, area.bottom()));
    cursor_dot_->setPos(x, at.y());
    cursor_dot_->setVisible(std::isfinite(h) && area.contains(at));

    readout_text_->setText(QStringLiteral("t = ") + NumberText(t) + QStringLiteral(" c\nh(t) = ") +
                           NumberText(h));
    const QRectF text = readout_text_->boundingRect();
    readout_text_->setPos(4.0, 2.0);
    const QSizeF box(text.width() + 8.0, text.height() + 4.0);
    readout_box_->setRect(QRectF(QPointF(0, 0), box));
    // Below and right of the pointer, or on the other side where it would
    // leave the plot.
    QPointF corner = point + QPointF(ReadoutOffset, ReadoutOffset);
    // Each side flips on its own: near the right edge the label moves left of the pointer; near
    // the bottom it moves above.
    if (corner.x() + box.width() > area.right())
        corner.setX(point.x() - ReadoutOffset - box.width());
    if (corner.y() + box.height() > area.bottom())
        corner.setY(point.y() - ReadoutOffset - box.height());
    readout_box_->setPos(corner);

    readout_sample_ = k;
    cursor_line_->show();
    readout_box_->show();
}

void TResponseChartView::HideReadout() {
    cursor_line_->hide();
    cursor_dot_->hide();
    readout_box_->hide();
    // 0 means no sample is shown, since samples are counted from 1.
    readout_sample_ = 0;
}

void TResponseChartView::RefreshReadout() {
    // pointer_ is cleared when the pointer leaves the viewport, so the readout is then hidden.
    if (pointer_)
        UpdateReadout(*pointer_);
    else
        HideReadout();
}

// --- The mouse ---

void TResponseChartView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const bool over_plot = has_response_ && PlotAreaInViewport().contains(at);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    // A zoom drag starts only with a response shown, over the plot, with no other drag active and
    // with the left button without Shift; it begins as an empty band at the press point.
    if (over_plot && drag_ == TDrag::None && event->button() == Qt::LeftButton && !shift) {
        drag_ = TDrag::Zoom;
        drag_origin_ = at;
        rubber_band_->setGeometry(QRect(at.toPoint(), QSize()));
        rubber_band_->show();
        HideReadout();
        event->accept();
        return;
    }
    if (over_plot && drag_ == TDrag::None &&
        (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && shift))) {
        drag_ = TDrag::Pan;
        drag_origin_ = at;
        // Ticks on round numbers that move with the data.
        ApplyRanges(time_axis_->min(), time_axis_->max(), value_axis_->min(), value_axis_->max());
        zoomed_ = true;
        UpdateActions();
        viewport()->setCursor(Qt::ClosedHandCursor);
        HideReadout();
        event->accept();
        return;
    }
    // Presses that start no drag go to QChartView unchanged.
    QChartView::mousePressEvent(event);
}

void TResponseChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // The pointer is stored even during drags, so the readout can return at the right place.
    pointer_ = at;
    switch (drag_) {
    case TDrag::Zoom: {
        // The band is clipped to the plot area, so a zoom never reaches past the plot.
        const QRectF band = QRectF(drag_origin_, at).normalized() & PlotAreaInViewport();
        rubber_band_->setGeometry(band.toAlignedRect());
        event->accept();
        return;
    }
    case TDrag::Pan: {
        // Both axes move in one step of the chart: the series is laid out once.
        const QPointF moved = at - drag_origin_;
        // Moving drag_origin_ each time makes every scroll cover only the motion since the
        // previous event.
        drag_origin_ = at;
        if (!moved.isNull())
            chart()->scroll(-moved.x(), moved.y());
        event->accept();
        return;
    }
    case TDrag::None:
        break;
    }
    UpdateReadout(at);
    QChartView::mouseMoveEvent(event);
}

void TResponseChartView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (drag_ == TDrag::Zoom && event->button() == Qt::LeftButton) {
        drag_ = TDrag::None;
        rubber_band_->hide();
        const QRectF band = QRectF(drag_origin_, at).normalized() & PlotAreaInViewport();
        // Example: a band of 200 × 2 pixels is wide but not tall, so only the time range zooms and
        // the values keep their current range. A band under 4 pixels both ways is a click and
        // zooms nothing.
        const bool wide = band.width() >= MinDragPixels;
        const bool tall = band.height() >= MinDragPixels;
        if (wide || tall) {
            // A flat rectangle zooms only the time, a narrow one only the values.
            const QPointF top_left = ValueAt(band.topLeft());
            const QPointF bottom_right = ValueAt(band.bottomRight());
            ZoomTo(wide ? top_left.x() : time_axis_->min(),
                   wide ? bottom_right.x() : time_axis_->max(),
                   tall ? bottom_right.y() : value_axis_->min(),
                   tall ? top_left.y() : value_axis_->max());
        }
        UpdateReadout(at);
        event->accept();
        return;
    }
    if (drag_ == TDrag::Pan &&
        (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        drag_ = TDrag::None;
        viewport()->unsetCursor();
        UpdateReadout(at);
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void TResponseChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (has_response_ && event->button() == Qt::LeftButton) {
        ResetZoom();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void TResponseChartView::wheelEvent(QWheelEvent* event) {
    // 120 eighths of a degree make one notch; high-resolution wheels send fractions of a notch.
    const double notches = event->angleDelta().y() / 120.0;
    if (!has_response_ || drag_ != TDrag::None || notches == 0.0) {
        // Ignored events pass to the parent, so a wheel turn over an empty or dragging chart can
        // scroll what holds it.
        event->ignore();
        return;
    }
    // The wheel can turn faster than the chart can be laid out anew: the
    // turns that arrive together are added up and zoomed in one step.
    wheel_notches_ += notches;
    // Only the last position is kept; it anchors the batched zoom.
    wheel_at_ = event->position();
    if (!wheel_timer_->isActive())
        wheel_timer_->start();
    event->accept();
}

void TResponseChartView::ZoomByWheel() {
    // The sum is cleared first, so turns arriving after this call start a new batch.
    const double notches = wheel_notches_;
    wheel_notches_ = 0.0;
    if (!has_response_ || drag_ != TDrag::None || notches == 0.0)
        return;
    const double t_min = time_axis_->min();
    const double t_max = time_axis_->max();
    // The time under the pointer stays where it is.
    const double anchor = std::clamp(ValueAt(wheel_at_).x(), t_min, t_max);
    // Example: 2 notches give share 0.64; a range 0 … 10 anchored at 5 becomes 1.8 … 8.2. Turning
    // back gives share above 1 and zooms out.
    const double share = std::pow(WheelZoomShare, notches);
    double new_min = anchor - (anchor - t_min) * share;
    double new_max = anchor + (t_max - anchor) * share;
    // Zooming out ends at the data-scaled time range.
    if (new_max - new_min >= home_time_.Max - home_time_.Min) {
        new_min = home_time_.Min;
        new_max = home_time_.Max;
    }
    // Wheel zoom changes only the time range; the values keep their current range.
    ZoomTo(new_min, new_max, value_axis_->min(), value_axis_->max());
}

bool TResponseChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        // Forgetting the pointer makes range changes hide the readout instead of drawing it at a
        // stale position.
        pointer_.reset();
        HideReadout();
    }
    return QChartView::viewportEvent(event);
}

// --- The menu ---

void TResponseChartView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu takes the mouse, so a drag in progress would never see its release; it is dropped
    // here.
    if (drag_ != TDrag::None) {
        drag_ = TDrag::None;
        rubber_band_->hide();
        viewport()->unsetCursor();
    }
    HideReadout();
    UpdateActions();
    menu_->exec(event->globalPos());
    event->accept();
}

void TResponseChartView::UpdateActions() {
    save_picture_->setEnabled(has_response_);
    export_points_->setEnabled(has_response_);
    copy_points_->setEnabled(has_response_);
    // Reset is offered only when a zoom or pan has moved away from the home view.
    reset_zoom_->setEnabled(has_response_ && zoomed_);
}

void TResponseChartView::SetMarkersShown(bool shown) {
    // The check mark is stored even before SetSeries; the markers appear only once a response is
    // set.
    show_markers_->setChecked(shown);
    if (markers_ != nullptr)
        markers_->setVisible(shown && has_response_);
}

bool TResponseChartView::MarkersShown() const {
    return markers_ != nullptr && markers_->isVisible();
}

void TResponseChartView::SetFileNameAsker(TFileNameAsker asker) {
    // An empty asker restores the file dialog.
    ask_file_ = asker ? std::move(asker) : TFileNameAsker(AskWithFileDialog);
}

std::optional<TResponseChartView::TChosenFile>
TResponseChartView::AskFile(const QString& caption, const QStringList& filters) {
    HideReadout();
    // The folder of the last chosen file is offered next; the home folder comes first.
    const QString folder = last_folder_.isEmpty() ? QDir::homePath() : last_folder_;
    std::optional<TChosenFile> chosen = ask_file_(window(), caption, folder, filters);
    // An empty path counts as a cancelled choice.
    if (!chosen || chosen->path.isEmpty())
        return std::nullopt;
    last_folder_ = QFileInfo(chosen->path).absolutePath();
    return chosen;
}

void TResponseChartView::SavePictureFromMenu() {
    CallEventHandler([this] {
        const std::optional<TChosenFile> chosen =
            AskFile(QStringLiteral("Сохранить график"), PictureFilters);
        if (!chosen)
            return;
        // The filter's suffix is looked up through a made-up name "x.<suffix>"; an unknown suffix
        // falls back to PNG.
        const std::optional<TPictureFormat> by_filter =
            PictureFormatOfFile(QStringLiteral("x.") + SuffixOfFilter(chosen->filter));
        SavePicture(chosen->path, by_filter.value_or(TPictureFormat::Png));
    });
}

void TResponseChartView::ExportPointsFromMenu() {
    CallEventHandler([this] {
        const std::optional<TChosenFile> chosen =
            AskFile(QStringLiteral("Экспорт точек в CSV"), PointsFilters);
        if (chosen)
            ExportPoints(chosen->path);
    });
}

void TResponseChartView::SavePicture(const QString& path, TPictureFormat fallback) {
    if (!has_response_)
        return;
    HideReadout();
    // The suffix of the path itself takes precedence; the format chosen from the filter applies
    // only when the path has no known suffix.
    const QByteArray bytes = ChartPicture(this, PictureFormatOfFile(path).value_or(fallback));
    ReplaceFile(LocalPath(path),
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TResponseChartView::ExportPoints(const QString& path) const {
    // Without a response there is nothing to export, and no file is written.
    if (has_response_)
        WriteSamplesCsv(LocalPath(path), *samples_, FormatSettings);
}

void TResponseChartView::CopyPoints() const {
    // The clipboard gets the same CSV text, in the same format settings, as the export.
    if (has_response_)
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(SamplesCsv(*samples_, FormatSettings)));
}

} // namespace pitchap
