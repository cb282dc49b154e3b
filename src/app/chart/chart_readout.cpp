// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/chart_readout.h"

#include <QChart>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// The label keeps this distance from the pointer.
constexpr double ReadoutOffset = 14.0;

} // namespace

// The line, box and dots are children of chart's graphics item. The z values stack the line (20)
// under the dots (21) under the box (22). A pen width of 0 is cosmetic, one pixel at any zoom.
TChartReadout::TChartReadout(QChart* chart) : chart_(chart) {
    line_ = new QGraphicsLineItem(chart);
    line_->setPen(QPen(QColor(60, 60, 60, 200), 0));
    line_->setZValue(20);
    box_ = new QGraphicsRectItem(chart);
    box_->setPen(QPen(QColor(118, 118, 118), 0));
    box_->setBrush(QToolTip::palette().color(QPalette::ToolTipBase));
    box_->setZValue(22);
    // As a child of box_, the text moves, shows and hides with it.
    text_ = new QGraphicsSimpleTextItem(box_);
    text_->setFont(QToolTip::font());
    text_->setBrush(QToolTip::palette().color(QPalette::ToolTipText));
    // Only the line and box need hiding, since the text follows the box. No item takes mouse
    // buttons, so presses reach the chart and its zoom.
    for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*>{line_, box_}) {
        item->setAcceptedMouseButtons(Qt::NoButton);
        item->hide();
    }
}

void TChartReadout::Update(QPointF chart_point) {
    const QRectF area = chart_->plotArea();
    if (series_ == nullptr || !lookup_ || !area.contains(chart_point)) {
        Hide();
        return;
    }
    // The pointer is mapped into axis values through series_'s axes before the lookup.
    const std::optional<TReadoutSpot> spot = lookup_(chart_->mapToValue(chart_point, series_));
    if (!spot) {
        Hide();
        return;
    }

    // The line at the point's x, kept within the plot.
    const double first_y =
        spot->ys.empty() || !std::isfinite(spot->ys.front()) ? 0.0 : spot->ys.front();
    // Only the x of this mapping is used. A missing or non-finite first value is replaced by 0 so
    // the mapping stays finite.
    const double x = std::clamp(chart_->mapToPosition(QPointF(spot->x, first_y), series_).x(),
                                area.left(), area.right());
    line_->setLine(QLineF(x, area.top(), x, area.bottom()));
    // Dots are made on demand and kept for later. When a spot has fewer values, the surplus dots
    // are hidden in the loop below.
    while (dots_.size() < static_cast<qsizetype>(spot->ys.size())) {
        auto* dot = new QGraphicsEllipseItem(-3.5, -3.5, 7.0, 7.0, chart_);
        dot->setPen(QPen(QColor(60, 60, 60), 1.5));
        dot->setZValue(21);
        dot->setAcceptedMouseButtons(Qt::NoButton);
        dots_.append(dot);
    }
    for (qsizetype i = 0; i < dots_.size(); ++i) {
        const bool has_value = i < static_cast<qsizetype>(spot->ys.size());
        const double y = has_value ? spot->ys[static_cast<std::size_t>(i)] : 0.0;
        const QPointF at =
            chart_->mapToPosition(QPointF(spot->x, std::isfinite(y) ? y : 0.0), series_);
        dots_[i]->setPos(x, at.y());
        // A dot shows only for a finite value whose mark falls inside the plot.
        dots_[i]->setVisible(has_value && std::isfinite(y) && area.contains(at));
    }

    text_->setText(spot->text);
    const QRectF text = text_->boundingRect();
    text_->setPos(4.0, 2.0);
    // The box is the text plus 4 px on each side horizontally and 2 px vertically, matching the
    // text's position (4, 2).
    const QSizeF box(text.width() + 8.0, text.height() + 4.0);
    box_->setRect(QRectF(QPointF(0, 0), box));
    // Below and right of the pointer, or on the other side where it would
    // leave the plot.
    QPointF corner = chart_point + QPointF(ReadoutOffset, ReadoutOffset);
    // For example, with the pointer at x 500, a box 120 wide and the plot's right edge at 600: 514
    // + 120 > 600, so the box moves to 500 − 14 − 120 = 366.
    if (corner.x() + box.width() > area.right())
        corner.setX(chart_point.x() - ReadoutOffset - box.width());
    if (corner.y() + box.height() > area.bottom())
        corner.setY(chart_point.y() - ReadoutOffset - box.height());
    box_->setPos(corner);

    // The index is set only while shown; Hide sets it back to 0.
    index_ = spot->index;
    line_->show();
    box_->show();
}

void TChartReadout::Hide() {
    line_->hide();
    for (QGraphicsEllipseItem* dot : dots_)
        dot->hide();
    box_->hide();
    index_ = 0;
}

bool TChartReadout::Visible() const {
    // The box stands for the whole readout, since Update and Hide show and hide it together with
    // the line.
    return box_->isVisible();
}

QString TChartReadout::Text() const {
    return text_->text();
}

} // namespace pitchap
