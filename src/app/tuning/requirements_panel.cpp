// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/requirements_panel.h"

#include "app/tuning/requirement_texts.h"
#include "app/tuning/tuning_settings.h"
#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"
#include "core/model/errors.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace pitchap {

TRequirementsPanel::TRequirementsPanel(const TFormatSettings& format, QWidget* parent)
    : QWidget(parent), format_(format) {
    // The requirements are read before any widget exists, so ShowRequirements at the end fills the
    // fields with them; read.problem decides whether the settings note is shown.
    const TSettingsRead<TDesignRequirements> read = LoadRequirements();
    requirements_ = read.value;
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // One row per requirement, in TRequirement order: label, side sign, field. The messages sit in
    // a second block of rows below all the fields, so with eight requirements the first field's
    // message goes in row 8 and spans the three columns.
    for (std::size_t i = 0; i < RequirementTexts.size(); ++i) {
        const int row = static_cast<int>(i);
        grid->addWidget(NewPlainLabel(RequirementLabel(i), this), row, 0);
        grid->addWidget(
            NewPlainLabel(RequirementTexts[i].at_most ? QStringLiteral("≤") : QStringLiteral("≥"),
                          this),
            row, 1);
        fields_[i] = new QLineEdit(this);
        fields_[i]->setMinimumWidth(120);
        grid->addWidget(fields_[i], row, 2);
        messages_[i] = NewPlainLabel(this);
        messages_[i]->setStyleSheet(QStringLiteral("color: #b00000"));
        messages_[i]->setWordWrap(true);
        messages_[i]->hide(); // shown with a message only
        grid->addWidget(messages_[i], row + static_cast<int>(RequirementTexts.size()), 0, 1, 3);
        // i is captured by value, so each field reports its own index; editingFinished comes on
        // Return or when the field loses focus.
        connect(fields_[i], &QLineEdit::editingFinished, this, [this, i] { FieldEdited(i); });
    }
    layout->addLayout(grid);
    reset_ = new QPushButton(QCoreApplication::translate("TuningWindow", "Требования по умолчанию"),
                             this);
    // The reset goes through SetRequirements, so the defaults are shown, saved and announced
    // exactly as edited values are.
    connect(reset_, &QPushButton::clicked, this,
            [this] { SetRequirements(TDesignRequirements{}); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* note = NewPlainLabel(
        QCoreApplication::translate("TuningWindow", "Перерегулирование и время регулирования — по "
                                                    "расчету методом Эйлера; требования хранятся в "
                                                    "настройках пользователя."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    settings_note_ = NewPlainLabel(this);
    settings_note_->setStyleSheet(QStringLiteral("color: #b00000"));
    settings_note_->setWordWrap(true);
    settings_note_->hide();
    layout->addWidget(settings_note_);
    layout->addStretch(1);
    ShowRequirements();
    // The note is only filled when reading failed; otherwise it stays hidden from the earlier
    // hide().
    if (read.problem) {
        settings_note_->setText(
            QCoreApplication::translate(
                "TuningWindow",
                "Файл настроек «%1» не прочитан (%2) и не перезаписывается: "
                "требования, заданные сейчас, действуют только до закрытия программы.")
                .arg(read.problem->file, read.problem->why));
        settings_note_->show();
    }
}

// A successful write clears and hides the note whatever it said before, including a note left by a
// failed read.
void TRequirementsPanel::Save() {
    if (const std::optional<TSettingsProblem> problem = SaveRequirements(requirements_)) {
        settings_note_->setText(
            QCoreApplication::translate(
                "TuningWindow", "Требования не сохранены в файле настроек «%1»: %2. Они действуют "
                                "только до закрытия программы.")
                .arg(problem->file, problem->why));
        settings_note_->show();
    } else {
        settings_note_->clear();
        settings_note_->hide();
    }
}

void TRequirementsPanel::ShowRequirements() {
    for (std::size_t i = 0; i < RequirementTexts.size(); ++i)
        fields_[i]->setText(NumberText(requirements_.*RequirementTexts[i].limit, format_));
}

void TRequirementsPanel::SetNumberFormat(const TFormatSettings& format) {
    format_ = format;
    ShowRequirements();
}

// Every message is cleared because every field is rewritten; the save and Changed happen even when
// the new requirements equal the old.
void TRequirementsPanel::SetRequirements(const TDesignRequirements& requirements) {
    requirements_ = requirements;
    for (QLabel* message : messages_) {
        message->clear();
        message->hide();
    }
    ShowRequirements();
    Save();
    emit Changed();
}

void TRequirementsPanel::FieldEdited(std::size_t i) {
    // A reference into requirements_: the assignment further down changes the stored limit in
    // place.
    double& limit = requirements_.*RequirementTexts[i].limit;
    const QString text = fields_[i]->text().trimmed();
    const QString label = RequirementLabel(i);
    double value = 0;
    // Text that does not parse leaves the limit and the field's text as they are and shows a
    // message naming the elided text and the kept limit.
    try {
        value = StrToFloat(text.toStdString(), format_);
    } catch (const EConvertError&) {
        messages_[i]->setText(
            QCoreApplication::translate("TuningWindow", "%1: «%2» — не число; оставлено %3")
                .arg(label, ElidedText(text, ShownFieldLength), NumberText(limit, format_)));
        messages_[i]->show();
        return;
    }
    // Infinite or NaN values are turned away the same way, so a stored limit is always finite once
    // set from a field.
    if (!std::isfinite(value)) {
        messages_[i]->setText(
            QCoreApplication::translate("TuningWindow", "%1: нужно конечное число; оставлено %2")
                .arg(label, NumberText(limit, format_)));
        messages_[i]->show();
        return;
    }
    messages_[i]->clear();
    messages_[i]->hide();
    // An unchanged value neither saves nor emits Changed, so leaving a field without editing it
    // triggers no recomputation; any earlier message is still cleared above.
    if (value == limit)
        return;
    limit = value;
    Save();
    emit Changed();
}

} // namespace pitchap
