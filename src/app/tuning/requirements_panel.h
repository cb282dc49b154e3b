// SPDX-License-Identifier: GPL-3.0-or-later
// The requirements of the tuning window, editable: one field per limit in
// the locale's number text, a message beside a field whose text is not a
// number (the limit stays), and a reset to the defaults. They start from the
// user's settings and go back there at every change; where the settings
// cannot be read or written, a note names the file and why, and the
// requirements hold until the program ends.
#pragma once

#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"

#include <QWidget>

#include <array>

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

namespace pitchap {

class TRequirementsPanel : public QWidget {
    Q_OBJECT

public:
    // Its fields read and show numbers under format.
    explicit TRequirementsPanel(const TFormatSettings& format, QWidget* parent = nullptr);

    const TDesignRequirements& Requirements() const { return requirements_; }
    // Sets them as the fields and the reset do: shown, kept, announced.
    void SetRequirements(const TDesignRequirements& requirements);
    // The fields show the limits again under the new format.
    void SetNumberFormat(const TFormatSettings& format);

    QLineEdit* Field(TRequirement r) const { return fields_[static_cast<std::size_t>(r)]; }
    QLabel* Message(TRequirement r) const { return messages_[static_cast<std::size_t>(r)]; }
    QPushButton* ResetButton() const { return reset_; }
    // What went wrong with the settings' file; hidden while nothing did.
    QLabel* SettingsNote() const { return settings_note_; }

signals:
    void Changed();

private:
    void FieldEdited(std::size_t i);
    void ShowRequirements();
    // Writes the requirements into the settings; when that fails, says so.
    void Save();

    TFormatSettings format_;
    TDesignRequirements requirements_;
    std::array<QLineEdit*, RequirementCount> fields_{};
    std::array<QLabel*, RequirementCount> messages_{};
    QPushButton* reset_ = nullptr;
    QLabel* settings_note_ = nullptr;
};

} // namespace pitchap
