// SPDX-License-Identifier: GPL-3.0-or-later
// The designs the engineer keeps (up to ten, TStoredDesigns): the list with
// names edited in place, "Запомнить" (the window gives the current tuning),
// putting one back on the sliders, deleting one, and the table that sets the
// current tuning and the kept ones side by side against the requirements.
// The list starts from the user's settings and goes back there at every
// change; where the settings cannot be read or written, the message under
// the list names the file and why, and the list lives on until the program
// ends. Once a project holds the list (MakeProjectOwn), it is the project's:
// changes stay in the list, for the project to keep, and the settings keep
// the list they had, for the next run without a project.
#pragma once

#include "app/tuning/compared_design.h"
#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/stored_designs.h"

#include <QCoreApplication>
#include <QWidget>

#include <vector>

QT_BEGIN_NAMESPACE
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
QT_END_NAMESPACE

namespace pitchap {

class TCopyableTable;

class TStoredDesignsPanel : public QWidget {
    Q_OBJECT

public:
    explicit TStoredDesignsPanel(QWidget* parent = nullptr);

    const TStoredDesigns& Designs() const { return designs_; }
    // A name not yet in the list: base and the least number from 1 that is
    // free ("Проект 1", "Проект 2", …); with number_first false, base alone
    // comes before "base 2".
    QString FreeName(const QString& base = QCoreApplication::translate("TuningWindow", "Проект"),
                     bool number_first = true) const;
    // Keeps the design last in the list (Added) and says so, with a problem
    // of the settings if there is one; when the list is full says so and
    // keeps nothing.
    bool Remember(const TStoredDesign& design);
    void Remove(int index);
    // A blank name keeps the old one.
    void Rename(int index, const QString& name);

    // The list is a project's from now on: no change goes to the settings.
    void MakeProjectOwn();
    bool ProjectOwn() const { return project_own_; }
    // A project's list in place of the one shown (Replaced); the list is
    // the project's from then on.
    void ReplaceDesigns(const TStoredDesigns& designs);

    // The table: the current tuning (when there is one) and the compared
    // designs, in the order of the list, their numbers under format.
    void ShowComparison(const TTuningUpdate* current, const std::vector<TComparedDesign>& compared,
                        const TDesignRequirements& requirements, const TFormatSettings& format);

    QPushButton* RememberButton() const { return remember_; }
    QPushButton* PutBackButton() const { return put_back_; }
    QPushButton* RemoveButton() const { return remove_; }
    QListWidget* List() const { return list_; }
    QLabel* Message() const { return message_; }
    TCopyableTable* Table() const { return table_; }

signals:
    void Added();
    void Removed(int index);
    void Renamed(int index);
    void PutBack(int index);
    void Replaced();

private:
    void ShowList();
    // The message under the list; a problem in red.
    void ShowNote(const QString& text, bool problem);
    // Writes the list into the settings; when that fails, says so.
    void Save();
    void ItemEdited(QListWidgetItem* item);
    int Selected() const;

    TStoredDesigns designs_;
    bool project_own_ = false;
    QPushButton* remember_ = nullptr;
    QPushButton* put_back_ = nullptr;
    QPushButton* remove_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* message_ = nullptr;
    TCopyableTable* table_ = nullptr;
};

} // namespace pitchap
