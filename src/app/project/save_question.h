// SPDX-License-Identifier: GPL-3.0-or-later
// The question before unsaved changes of a project would be lost (another
// project opened, the program ended): save them, drop them, or stay.
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace pitchap {

enum class TSaveAnswer { Save, DontSave, Cancel };

// Asks in a modal box captioned with the application's title, the project's
// name shown as plain text: "Сохранить", "Не сохранять", "Отмена" (also
// Escape and the box's close button).
TSaveAnswer AskToSaveChanges(QWidget* parent, const QString& project_name);

} // namespace pitchap
