// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only table of figures that copies to the clipboard as text: the
// selected cells (all of them when nothing is selected) with their row and
// column headings, cells separated by tabs and rows by line ends, so that a
// spreadsheet or a text editor takes them as they are shown. Ctrl+C and
// the context menu item "Копировать таблицу" copy.
#pragma once

#include <QTableWidget>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

namespace pitchap {

class TCopyableTable : public QTableWidget {
    Q_OBJECT

public:
    TCopyableTable(int rows, const QStringList& column_headings, QWidget* parent = nullptr);

    // Sets the text of a cell (row, column from 0), creating it when needed.
    void SetCell(int row, int column, const QString& text);
    // A marked cell stands out: a pale red ground and a bold text.
    void SetCellMarked(int row, int column, bool marked);
    bool CellMarked(int row, int column) const;

    // The text that Copy puts on the clipboard.
    QString Text() const;
    void Copy() const;
    QAction* CopyAction() const { return copy_; }

    // Rows and columns so high and wide that every cell shows in full.
    void FitToContents();

private:
    QAction* copy_ = nullptr;
};

} // namespace pitchap
