// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/copyable_table.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>

#include <algorithm>

namespace pitchap {

namespace {

// The ground of a marked cell. CellMarked counts any ground brush as a mark, so an unmarked cell
// must carry the empty QBrush.
const QColor MarkedGround(255, 205, 205);

// A heading or a cell as one field of the text: no tab or line end inside.
QString Field(QString text) {
    // A tab inside a cell would push the later fields into the next column when pasted, and a line
    // end would start a new row.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

TCopyableTable::TCopyableTable(int rows, const QStringList& column_headings, QWidget* parent)
    : QTableWidget(rows, static_cast<int>(column_headings.size()), parent) {
    setHorizontalHeaderLabels(column_headings);
    // Extended selection allows several separate ranges, which Text joins into one rectangle.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The context menu lists the widget's own actions, so copy_, added below, becomes its only
    // item.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // As large as its cells, no larger.
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bars off and the Maximum policy, the layout never stretches the table beyond
    // what AdjustToContents asks for.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    copy_ = new QAction(QCoreApplication::translate("Table", "Копировать таблицу"), this);
    copy_->setShortcut(QKeySequence::Copy);
    // The shortcut only acts while this table has the focus, so several tables in one window do
    // not claim Ctrl+C together.
    copy_->setShortcutContext(Qt::WidgetShortcut);
    connect(copy_, &QAction::triggered, this, [this] { Copy(); });
    addAction(copy_);
}

// A new cell is right-aligned for figures. An existing cell keeps its alignment and only its text
// changes.
void TCopyableTable::SetCell(int row, int column, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, cell);
    }
    cell->setText(text);
}

void TCopyableTable::SetCellMarked(int row, int column, bool marked) {
    // A mark may be set before any text, so an empty cell is created to carry it.
    if (item(row, column) == nullptr)
        SetCell(row, column, QString());
    QTableWidgetItem* cell = item(row, column);
    cell->setBackground(marked ? QBrush(MarkedGround) : QBrush());
    QFont font = cell->font();
    font.setBold(marked);
    cell->setFont(font);
}

// A cell that was never created counts as unmarked.
bool TCopyableTable::CellMarked(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr && cell->background().style() != Qt::NoBrush;
}

QString TCopyableTable::Text() const {
    // The rectangle of rows and columns that holds the selection, or all.
    int top = 0, bottom = rowCount() - 1, left = 0, right = columnCount() - 1;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // The bounding box of all ranges: rows 1–2 of column 0 together with row 4 of columns 2–3 give
    // rows 1–4 and columns 0–3.
    if (!ranges.isEmpty()) {
        top = rowCount();
        bottom = -1;
        left = columnCount();
        right = -1;
        for (const QTableWidgetSelectionRange& range : ranges) {
            top = std::min(top, range.topRow());
            bottom = std::max(bottom, range.bottomRow());
            left = std::min(left, range.leftColumn());
            right = std::max(right, range.rightColumn());
        }
    }
    const bool row_headings = !verticalHeader()->isHidden();
    auto heading = [](const QTableWidgetItem* item) {
        return item != nullptr ? Field(item->text()) : QString();
    };
    QStringList lines;
    QStringList fields;
    // An empty corner field above the row headings keeps the heading line in step with the rows
    // below it.
    if (row_headings)
        fields << QString();
    for (int column = left; column <= right; ++column)
        fields << heading(horizontalHeaderItem(column));
    lines << fields.join(QLatin1Char('\t'));
    for (int row = top; row <= bottom; ++row) {
        fields.clear();
        if (row_headings)
            fields << heading(verticalHeaderItem(row));
        for (int column = left; column <= right; ++column) {
            const QTableWidgetItem* cell = item(row, column);
            // A cell inside the box that is not selected is written empty, so the columns stay
            // aligned.
            const bool wanted = ranges.isEmpty() || cell == nullptr || cell->isSelected();
            fields << (wanted && cell != nullptr ? Field(cell->text()) : QString());
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    // Every row ends with a line end, the last one included.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TCopyableTable::Copy() const {
    QGuiApplication::clipboard()->setText(Text());
}

void TCopyableTable::FitToContents() {
    resizeColumnsToContents();
    resizeRowsToContents();
}

} // namespace pitchap
