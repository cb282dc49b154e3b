// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/stored_designs_panel.h"

#include "app/tuning/tuning_settings.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/user_text.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pitchap {
namespace {

// Converts the stored name for display; FreeName compares names through the same conversion, so a
// name it finds free is free as the list shows it.
QString NameOf(const TStoredDesign& d) {
    return QString::fromStdString(d.name);
}

// Where a list that could not be kept lives on.
QString UntilClosed() {
    // Inserted as %1 or %3 into the messages for a list that could not be read or saved.
    return QCoreApplication::translate("TuningWindow", "до закрытия программы");
}

// Save and Remember put more text before or after this sentence, so it names only the file and the
// reason.
QString NotSaved(const TSettingsProblem& p) {
    return QCoreApplication::translate("TuningWindow",
                                       "Список проектов не сохранен в файле настроек «%1»: %2.")
        .arg(p.file, p.why);
}

} // namespace

// The list starts from whatever the read yields, even when the read reports a problem; the problem
// only adds the red note under the list.
TStoredDesignsPanel::TStoredDesignsPanel(QWidget* parent) : QWidget(parent) {
    TSettingsRead<TStoredDesigns> read = LoadStoredDesigns();
    designs_ = std::move(read.value);
    // Parented to the panel but put in no layout and given no handler here; RememberButton hands
    // it out.
    remember_ = new QPushButton(QCoreApplication::translate("TuningWindow", "Запомнить"), this);
    remember_->setToolTip(
        QCoreApplication::translate(
            "TuningWindow", "Запомнить текущую настройку (C1 … C5, mu, iv, nu); не более %1")
            .arg(TStoredDesigns::Capacity));

    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setToolTip(
        QCoreApplication::translate("TuningWindow", "Двойной щелчок — переименовать"));
    // Keeps the list short so that the table below, added with stretch 1, takes the remaining
    // height.
    list_->setMaximumHeight(110);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    put_back_ =
        new QPushButton(QCoreApplication::translate("TuningWindow", "Вернуть на ползунки"), this);
    remove_ = new QPushButton(QCoreApplication::translate("TuningWindow", "Удалить"), this);
    buttons->addWidget(put_back_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Hidden until ShowNote puts text in it; Remove and MakeProjectOwn clear and hide it again.
    message_ = NewPlainLabel(this);
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);
    // Starts with no rows and two header columns; ShowComparison fills it.
    table_ = new TCopyableTable(0,
                                {QCoreApplication::translate("TuningWindow", "Показатель"),
                                 QCoreApplication::translate("TuningWindow", "Требование")},
                                this);
    // As many designs as there are, scrolled where the side has no room.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With AdjustIgnored the table does not grow to its contents; this width is the least it gets,
    // and anything wider scrolls.
    table_->setMinimumWidth(420);
    layout->addWidget(table_, 1);

    // Shown before any connection exists, so it is the first message; a later Remember replaces
    // it, and a Remove or MakeProjectOwn clears it.
    if (read.problem)
        ShowNote(QCoreApplication::translate(
                     "TuningWindow", "Файл настроек «%1» не прочитан (%2) и не перезаписывается: "
                                     "проекты, запомненные сейчас, хранятся только %3.")
                     .arg(read.problem->file, read.problem->why, UntilClosed()),
                 true);

    // Fires on an in-place edit of a name; ShowList and Rename block the list's signals while they
    // set texts, so their own changes do not come back here.
    connect(list_, &QListWidget::itemChanged, this, &TStoredDesignsPanel::ItemEdited);
    // Put back and Delete are enabled only while the current row is a real design; Selected gives
    // -1 otherwise.
    connect(list_, &QListWidget::currentRowChanged, this, [this] {
        put_back_->setEnabled(Selected() >= 0);
        remove_->setEnabled(Selected() >= 0);
    });
    // The panel only reports the index; putting the design on the sliders is left to whoever
    // handles PutBack.
    connect(put_back_, &QPushButton::clicked, this, [this] {
        if (Selected() >= 0)
            emit PutBack(Selected());
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        if (Selected() >= 0)
            Remove(Selected());
    });
    // The current row is -1 at this point, so min(-1, count - 1) keeps nothing selected and both
    // buttons start disabled.
    ShowList();
}

// Checks the row against the designs rather than the list widget, so a row the list has but the
// designs lack counts as no selection.
int TStoredDesignsPanel::Selected() const {
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(designs_.Items().size()) ? row : -1;
}

// Rebuilds every item under a signal blocker, so neither clear nor setCurrentRow reaches
// ItemEdited or the row lambda; that is why the buttons are enabled by hand at the end. Example:
// row 4 selected, and after a removal 4 items remain, so min(4, 3) = 3 selects the new last row;
// an empty list gives min(row, -1) = -1.
void TStoredDesignsPanel::ShowList() {
    const QSignalBlocker block(list_);
    const int row = list_->currentRow();
    list_->clear();
    for (const TStoredDesign& d : designs_.Items()) {
        auto* item = new QListWidgetItem(NameOf(d), list_);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    list_->setCurrentRow(std::min(row, list_->count() - 1));
    put_back_->setEnabled(Selected() >= 0);
    remove_->setEnabled(Selected() >= 0);
}

// Tries n = 1, 2, … and returns the first candidate that no design has. With number_first true and
// "base 1" taken, n = 2 gives "base 2"; with it false, n = 1 tries base alone. The loop ends
// because the list holds finitely many names.
QString TStoredDesignsPanel::FreeName(const QString& base, bool number_first) const {
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 && !number_first ? base : QStringLiteral("%1 %2").arg(base).arg(n);
        bool taken = false;
        for (const TStoredDesign& d : designs_.Items())
            taken = taken || NameOf(d) == name;
        if (!taken)
            return name;
    }
}

void TStoredDesignsPanel::ShowNote(const QString& text, bool problem) {
    // An empty style sheet puts an ordinary note back in the default colour after a red one.
    message_->setStyleSheet(problem ? QStringLiteral("color: #b00000") : QString());
    message_->setText(text);
    message_->show();
}

// Stays silent on success and leaves any earlier note in place; once the list is the project's,
// nothing is written.
void TStoredDesignsPanel::Save() {
    if (project_own_)
        return;
    if (const std::optional<TSettingsProblem> problem = SaveStoredDesigns(designs_))
        ShowNote(NotSaved(*problem) +
                     QCoreApplication::translate("TuningWindow", " Изменения хранятся только %1.")
                         .arg(UntilClosed()),
                 true);
}

// When Add refuses a full list, nothing is kept, saved, reselected or signalled.
bool TStoredDesignsPanel::Remember(const TStoredDesign& design) {
    if (!designs_.Add(design)) {
        ShowNote(QCoreApplication::translate("TuningWindow",
                                             "Список полон: запомнено %1 проектов. Удалите один, "
                                             "чтобы запомнить новый.")
                     .arg(TStoredDesigns::Capacity),
                 true);
        return false;
    }
    // Built from the last item, the one just added, with its name shortened to ShownNameLength,
    // e.g. "«name» (3 of Capacity)" with the list's new size.
    const QString kept = QCoreApplication::translate("TuningWindow", "«%1» (%2 из %3)")
                             .arg(ElidedText(NameOf(designs_.Items().back()), ShownNameLength))
                             .arg(designs_.Items().size())
                             .arg(TStoredDesigns::Capacity);
    // A project's list is not saved, so it always gets the plain success note.
    const std::optional<TSettingsProblem> problem =
        project_own_ ? std::nullopt : SaveStoredDesigns(designs_);
    if (problem)
        ShowNote(QCoreApplication::translate("TuningWindow", "Запомнено только %1: %2. %3")
                     .arg(UntilClosed(), kept, NotSaved(*problem)),
                 true);
    else
        ShowNote(QCoreApplication::translate("TuningWindow", "Запомнено: %1").arg(kept), false);
    ShowList();
    // Unlike the row set inside ShowList, this one is not blocked, so the row lambda runs and
    // enables the buttons for the new design.
    list_->setCurrentRow(list_->count() - 1);
    emit Added();
    return true;
}

// An index out of range does nothing and emits nothing.
void TStoredDesignsPanel::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(designs_.Items().size()))
        return;
    designs_.Remove(static_cast<std::size_t>(index));
    // Any earlier note, including one about reading the settings, is cleared first; Save may then
    // show a new one.
    message_->clear();
    message_->hide();
    Save();
    ShowList();
    // Emitted after the list is rebuilt, with the index the design had before removal.
    emit Removed(index);
}

void TStoredDesignsPanel::Rename(int index, const QString& name) {
    if (index < 0 || index >= static_cast<int>(designs_.Items().size()))
        return;
    const auto i = static_cast<std::size_t>(index);
    // Only an all-blank name is refused; a name with spaces around it is kept untrimmed.
    if (!name.trimmed().isEmpty()) { // a design keeps a name
        designs_.Rename(i, name.toStdString());
        Save();
    }
    // The item shows the name as kept; it is not rebuilt, since an edit of the
    // item may have called this.
    if (QListWidgetItem* item = list_->item(index)) {
        // Without the blocker, setText would fire itemChanged and call Rename again from inside
        // itself.
        const QSignalBlocker block(list_);
        item->setText(NameOf(designs_.Items()[i]));
    }
    emit Renamed(index);
}

void TStoredDesignsPanel::MakeProjectOwn() {
    // From here on Save and Remember write nothing to the settings.
    project_own_ = true;
    // A problem of the settings' file no longer concerns the list.
    message_->clear();
    message_->hide();
}

// Clearing the row first makes ShowList keep -1, so no row index of the old list carries over to
// the new one; nothing is saved, since the list is now the project's.
void TStoredDesignsPanel::ReplaceDesigns(const TStoredDesigns& designs) {
    MakeProjectOwn();
    designs_ = designs;
    list_->setCurrentRow(-1);
    ShowList();
    emit Replaced();
}

void TStoredDesignsPanel::ItemEdited(QListWidgetItem* item) {
    // Rename checks the row, so an item that is no longer in the list does nothing.
    Rename(list_->row(item), item->text());
}

void TStoredDesignsPanel::ShowComparison(const TTuningUpdate* current,
                                         const std::vector<TComparedDesign>& compared,
                                         const TDesignRequirements& requirements,
                                         const TFormatSettings& format) {
    ShowDesignComparison(*table_, current, compared, requirements, format);
}

} // namespace pitchap
