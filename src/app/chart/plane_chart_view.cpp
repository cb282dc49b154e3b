// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/plane_chart_view.h"

#include "app/chart/figure_text.h"
#include "app/chart/reduced_line_series.h"
#include "app/widgets/user_text.h"
#include "core/files/samples_csv.h"
#include "core/text/number_text.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {

namespace {

// Shows the series' name in the legend as it is: the legend reads its
// labels as rich text, and a name (a stored design's) may hold anything. A
// long name shows its ends: the legend fits a label into its room by trying
// ever shorter beginnings of it, each a new string, which takes time with
// the square of the label's length.
void ShowPlainInLegend(QChart* chart, QAbstractSeries* series) {
    // The name is cut to ShownNameLength first and then turned into rich text that shows it
    // literally. The same label goes to each marker that the legend lists for the series.
    const QString label = RichTextShowing(ElidedText(series->name(), ShownNameLength));
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setLabel(label);
}

QValueAxis* NewValueAxis(const QString& title) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    // Both value axes use this format. The logarithmic x axis in the constructor sets the same
    // format on its own.
    axis->setLabelFormat(
        QStringLiteral("%.6g")); // %g, with the precision that localized labels need
    return axis;
}

void SetRange(QValueAxis* axis, const TAxisRange& range) {
    // With fixed ticks the axis draws exactly range.TickCount ticks from Min to Max, so the
    // gridlines follow the TAxisRange rather than a spacing that Qt picks.
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(range.Min, range.Max);
    axis->setTickCount(range.TickCount);
}

} // namespace

TPlaneChartView::TPlaneChartView(bool log_x, const QString& x_title, const QString& y_title,
                                 const QString& x_name, const QString& x_unit, QWidget* parent)
    : TInteractiveChartView(parent), x_name_(x_name), x_unit_(x_unit), log_x_(log_x) {
    setRenderHint(QPainter::Antialiasing);
    QChart* chart = this->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (log_x) {
        auto* axis = new QLogValueAxis;
        axis->setTitleText(x_title);
        axis->setBase(10.0);
        axis->setLabelFormat(
            QStringLiteral("%.6g")); // %g, with the precision that localized labels need
        // On a base-10 axis, eight minor ticks split each decade at 2, 3, …, 9 times its power of
        // ten.
        axis->setMinorTickCount(8);
        x_axis_ = axis;
        // Zooming in stops at a twentieth of a decade.
        SetMinXSpan(0.05);
    } else {
        x_axis_ = NewValueAxis(x_title);
    }
    chart->addAxis(x_axis_, Qt::AlignBottom);
    y_axis_ = NewValueAxis(y_title);
    chart->addAxis(y_axis_, Qt::AlignLeft);
    // An empty series that stays: it ties the two axes together for the
    // zoom and the readout while the data series come and go.
    anchor_ = new QLineSeries;
    // The series must be on the chart, and both axes added, before attachAxis can tie them
    // together.
    chart->addSeries(anchor_);
    anchor_->attachAxis(x_axis_);
    anchor_->attachAxis(y_axis_);
    // The anchor holds no points, so its legend marker is hidden to keep it out of the legend.
    for (QLegendMarker* marker : chart->legend()->markers(anchor_))
        marker->setVisible(false);
    SetPlot(anchor_, x_axis_, y_axis_);
    // Both callbacks read data_ when they are called, so the readout and the CSV follow the last
    // Show.
    SetReadoutLookup([this](QPointF at) { return ReadoutAt(at); });
    SetPointsCsv([this] { return Csv(); });
}

void TPlaneChartView::Show(TPlaneChartData data) {
    data_ = std::move(data);
    QChart* chart = this->chart();
    // The right axis is made once, the first time data asks for it, and afterwards only hidden.
    // Its title is taken from right_title_ at that moment, so SetRightTitle must come before the
    // first Show that has a right_range.
    if (data_.right_range && right_axis_ == nullptr) {
        right_axis_ = NewValueAxis(right_title_);
        chart->addAxis(right_axis_, Qt::AlignRight);
    }
    if (right_axis_ != nullptr) {
        right_axis_->setVisible(data_.right_range.has_value());
        if (data_.right_range)
            SetRange(right_axis_, *data_.right_range);
    }
    // The ranges first, so that the new points are laid out once.
    ShowData(data_.x_range, data_.y_range);

    // The series of the same kinds on the same axes are kept and given the
    // new points: a new series of 10000 points costs far more than new
    // points for an old one.
    std::vector<TSeriesKind> kinds;
    // Kinds follow the order columns, marks, curves. For example, two joined columns on the left
    // and one mark on the right give {F,T,F}, {F,T,F}, {F,F,T}. Marks always get a plain
    // QLineSeries, and curves always go on the left axis.
    for (const TChartColumn& column : data_.columns)
        kinds.push_back({column.points, !column.points, column.right_axis});
    for (const TChartMark& mark : data_.marks)
        kinds.push_back({false, false, mark.right_axis});
    for (const TChartCurve& curve : data_.curves)
        kinds.push_back({curve.points_only, !curve.points_only, false});
    // The areas first, under the lines that the chart adds after them.
    if (areas_.size() != data_.areas.size() || kinds != shown_kinds_) {
        // This runs when the area count changes or any series kind differs. All areas are rebuilt,
        // and clearing shown_kinds_ forces the series block below to rebuild too, so every line is
        // added after the areas.
        for (QAreaSeries* area : areas_) {
            chart->removeSeries(area);
            delete area;
        }
        areas_.clear();
        for (std::size_t i = 0; i < data_.areas.size(); ++i) {
            // Giving the two line series to the area as children means that deleting the area
            // frees them as well. Areas attach only to the left y axis.
            auto* area = new QAreaSeries(new QLineSeries, new QLineSeries);
            area->upperSeries()->setParent(area);
            area->lowerSeries()->setParent(area);
            chart->addSeries(area);
            area->attachAxis(x_axis_);
            area->attachAxis(y_axis_);
            areas_.push_back(area);
        }
        shown_kinds_.clear(); // the lines go on top of the new areas
    }
    // After the block above, areas_ has exactly data_.areas.size() entries, so i is valid in both.
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        const TChartArea& a = data_.areas[i];
        QAreaSeries* area = areas_[i];
        area->setName(a.name);
        ShowPlainInLegend(chart, area);
        area->setColor(a.color);
        area->setBorderColor(Qt::transparent);
        // With no pen and a transparent border only the fill is drawn, and the alpha of a.color
        // makes it translucent.
        area->setPen(QPen(Qt::NoPen));
        area->upperSeries()->replace(a.upper);
        QList<QPointF> lower = a.lower;
        // An empty lower edge means the area is filled down to y = 0. For example, upper
        // (1,2),(3,4) gives lower (1,0),(3,0).
        if (lower.isEmpty())
            for (const QPointF& at : a.upper)
                lower.append(QPointF(at.x(), 0.0));
        area->lowerSeries()->replace(lower);
    }
    // Series are rebuilt only when the kinds change. Otherwise the existing ones just take the new
    // points.
    if (kinds != shown_kinds_) {
        for (QXYSeries* series : shown_) {
            chart->removeSeries(series);
            delete series;
        }
        shown_.clear();
        for (const TSeriesKind& kind : kinds) {
            QXYSeries* series = nullptr;
            if (kind.points) {
                auto* scatter = new QScatterSeries;
                // Column points use 9-pixel squares. Curve points later take their size from the
                // pen instead.
                scatter->setMarkerSize(9.0);
                scatter->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
                series = scatter;
            } else if (kind.line) {
                series = new TLineSeries;
            } else {
                series = new QLineSeries;
            }
            chart->addSeries(series);
            series->attachAxis(x_axis_);
            // A series meant for the right axis goes on the left axis when no right axis has been
            // made yet.
            series->attachAxis(kind.right_axis && right_axis_ != nullptr ? right_axis_ : y_axis_);
            shown_.push_back(series);
        }
        shown_kinds_ = kinds;
    }
    // next walks shown_ in the order the kinds were built (columns, then marks, then curves), so
    // each item meets a series of its own kind.
    std::size_t next = 0;
    for (const TChartColumn& column : data_.columns) {
        // Only finite values are drawn; a line stops at its first gap after
        // it has begun.
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(data_.x.size()));
        // Leading non-finite values are skipped. For a joined line, the first gap after a finite
        // value ends the line, while points keep going past gaps. For example, y = NaN, 1, 2, NaN,
        // 3 draws 1 and 2 as a line, but 1, 2 and 3 as points.
        bool started = false;
        // Only as many points as the shorter of x and y are read.
        for (std::size_t i = 0; i < data_.x.size() && i < column.y.size(); ++i) {
            if (std::isfinite(column.y[i]) && std::isfinite(data_.x[i])) {
                points.append(QPointF(data_.x[i], column.y[i]));
                started = true;
            } else if (started && !column.points) {
                break;
            }
        }
        QXYSeries* series = shown_[next++];
        series->setName(column.name);
        ShowPlainInLegend(chart, series);
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            // A scatter takes only the pen's colour, for both its fill and its border. The pen's
            // width is not used for columns.
            scatter->setColor(column.pen.color());
            scatter->setBorderColor(column.pen.color());
        } else {
            series->setPen(column.pen);
        }
        // A TLineSeries takes the points as a whole line.
        if (auto* line = qobject_cast<TLineSeries*>(series))
            line->replace(points);
        else
            series->replace(points);
    }
    for (const TChartMark& mark : data_.marks) {
        QXYSeries* series = shown_[next++];
        series->setName(mark.name);
        ShowPlainInLegend(chart, series);
        series->setPen(mark.pen);
        // Mark points go to the series unfiltered and in their given order.
        series->replace(mark.points);
    }
    for (const TChartCurve& curve : data_.curves) {
        QXYSeries* series = shown_[next++];
        series->setName(curve.name);
        ShowPlainInLegend(chart, series);
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            scatter->setColor(curve.pen.color());
            scatter->setBorderColor(curve.pen.color());
            // A curve's marker grows with the pen width, but is never smaller than 6 pixels.
            scatter->setMarkerSize(std::max(6.0, curve.pen.widthF()));
        } else {
            series->setPen(curve.pen);
        }
        // Curves drop each non-finite point but, unlike columns, go on past it, so the line joins
        // the points on either side of the gap.
        QList<QPointF> points;
        for (const QPointF& at : curve.points)
            if (std::isfinite(at.x()) && std::isfinite(at.y()))
                points.append(at);
        if (auto* line = qobject_cast<TLineSeries*>(series))
            line->replace(points);
        else
            series->replace(points);
    }
}

QPointF TPlaneChartView::ViewportPointOf(QPointF value) const {
    // Mapping through the anchor places the value on the x axis and the left y axis. The chart
    // position is then taken to the scene and on to the viewport.
    const QPointF in_chart = chart()->mapToPosition(value, anchor_);
    return mapFromScene(chart()->mapToScene(in_chart));
}

std::optional<TPlaneChartView::TCurvePointIndex>
TPlaneChartView::NearestCurvePoint(QPointF viewport_point, double max_pixels) const {
    std::optional<TCurvePointIndex> nearest;
    // Squared distances are compared, which saves a square root. Because the test is <=, a later
    // point at an equal distance replaces an earlier one.
    double best = max_pixels * max_pixels;
    for (std::size_t c = 0; c < data_.curves.size(); ++c) {
        const QList<QPointF>& points = data_.curves[c].points;
        for (qsizetype i = 0; i < points.size(); ++i) {
            // Non-finite points are skipped without renumbering, so the index found is the point's
            // position in curve.points.
            if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()))
                continue;
            const QPointF d = ViewportPointOf(points[i]) - viewport_point;
            const double squared = d.x() * d.x() + d.y() * d.y();
            if (squared <= best) {
                best = squared;
                nearest = TCurvePointIndex{c, static_cast<std::size_t>(i)};
            }
        }
    }
    return nearest;
}

std::optional<TReadoutSpot> TPlaneChartView::CurveReadoutAt(QPointF at) const {
    const std::optional<TCurvePointIndex> nearest =
        NearestCurvePoint(ViewportPointOf(at), std::numeric_limits<double>::infinity());
    if (!nearest)
        return std::nullopt;
    const TChartCurve& curve = data_.curves[nearest->curve];
    const QPointF point = curve.points[static_cast<qsizetype>(nearest->point)];
    TReadoutSpot spot;
    // The readout index counts from 1.
    spot.index = static_cast<int>(nearest->point) + 1;
    spot.x = point.x();
    spot.ys.push_back(point.y());
    QString text = curve.name;
    // The parameter line appears only when this point has a parameter and the data names one. The
    // y line takes its name from the left axis title.
    if (nearest->point < curve.parameter.size() && !data_.parameter_name.isEmpty()) {
        text += QLatin1Char('\n') + data_.parameter_name + QStringLiteral(" = ") +
                FigureText(curve.parameter[nearest->point], NumberFormat());
        if (!data_.parameter_unit.isEmpty())
            text += QLatin1Char(' ') + data_.parameter_unit;
    }
    text +=
        QLatin1Char('\n') + x_name_ + QStringLiteral(" = ") + FigureText(point.x(), NumberFormat());
    if (!x_unit_.isEmpty())
        text += QLatin1Char(' ') + x_unit_;
    text += QLatin1Char('\n') + y_axis_->titleText() + QStringLiteral(" = ") +
            FigureText(point.y(), NumberFormat());
    spot.text = text;
    return spot;
}

std::optional<TReadoutSpot> TPlaneChartView::ReadoutAt(QPointF at) const {
    // When curves are shown, the readout is of curves only and the columns are not read.
    if (!data_.curves.empty())
        return CurveReadoutAt(at);
    const double x = at.x();
    const std::vector<double>& xs = data_.x;
    if (xs.empty())
        return std::nullopt;
    // The grid point nearest x, on the axis' own scale.
    auto scale = [this](double value) { return log_x_ ? std::log(value) : value; };
    // lower_bound finds the first grid value not below x. Past the end, the last grid point is
    // used, and a tie goes to the lower point.
    const auto after = std::lower_bound(xs.begin(), xs.end(), x);
    std::size_t i = static_cast<std::size_t>(after - xs.begin());
    if (i == xs.size() ||
        (i > 0 && std::fabs(scale(x) - scale(xs[i - 1])) <= std::fabs(scale(xs[i]) - scale(x))))
        --i;
    TReadoutSpot spot;
    spot.index = static_cast<int>(i) + 1;
    spot.x = xs[i];
    QString text = x_name_ + QStringLiteral(" = ") + FigureText(xs[i], NumberFormat());
    if (!x_unit_.isEmpty())
        text += QLatin1Char(' ') + x_unit_;
    for (const TChartColumn& column : data_.columns) {
        // A column shorter than the grid reads NaN here.
        const double y = i < column.y.size() ? column.y[i] : std::nan("");
        // Rings mark the values on the left axis, which places them.
        if (!column.right_axis)
            spot.ys.push_back(y);
        // Left-axis columns push their value even when it is NaN, so ys keeps one entry per
        // left-axis column. The text, by contrast, lists only finite values, and does include
        // right-axis columns.
        if (std::isfinite(y))
            text += QLatin1Char('\n') + column.name + QStringLiteral(" = ") +
                    FigureText(y, NumberFormat());
    }
    spot.text = text;
    return spot;
}

std::string TPlaneChartView::Csv() const {
    // The field separator depends on the chart's number format.
    const char separator = CsvFieldSeparator(NumberFormat());
    if (!data_.curves.empty()) {
        // One row per curve point: the curve, its parameter, x and y.
        std::string text = "curve";
        text += separator + data_.parameter_name.toStdString();
        text += separator + x_name_.toStdString();
        text += separator + y_axis_->titleText().toStdString();
        text += "\r\n";
        for (const TChartCurve& curve : data_.curves) {
            // A name holds no separator: it would split the field.
            QString name = curve.name;
            // A separator inside a curve name is replaced with a space, so each row keeps exactly
            // four fields.
            name.replace(QLatin1Char(separator), QLatin1Char(' '));
            for (qsizetype i = 0; i < curve.points.size(); ++i) {
                const std::size_t k = static_cast<std::size_t>(i);
                text += name.toStdString() + separator;
                // A missing or non-finite parameter, x or y becomes an empty field, but the
                // separators are still written.
                if (k < curve.parameter.size() && std::isfinite(curve.parameter[k]))
                    text += FloatToStr(curve.parameter[k], NumberFormat());
                text += separator;
                if (std::isfinite(curve.points[i].x()))
                    text += FloatToStr(curve.points[i].x(), NumberFormat());
                text += separator;
                if (std::isfinite(curve.points[i].y()))
                    text += FloatToStr(curve.points[i].y(), NumberFormat());
                text += "\r\n";
            }
        }
        return text;
    }
    // The header is the x name followed by each column name. Rows end in CRLF.
    std::string text = x_name_.toStdString();
    for (const TChartColumn& column : data_.columns)
        text += separator + column.name.toStdString();
    text += "\r\n";
    // There is one row per grid point. A column shorter than the grid leaves empty fields in the
    // later rows.
    for (std::size_t i = 0; i < data_.x.size(); ++i) {
        text += FloatToStr(data_.x[i], NumberFormat());
        for (const TChartColumn& column : data_.columns) {
            text += separator;
            if (i < column.y.size() && std::isfinite(column.y[i]))
                text += FloatToStr(column.y[i], NumberFormat());
        }
        text += "\r\n";
    }
    return text;
}

} // namespace pitchap
