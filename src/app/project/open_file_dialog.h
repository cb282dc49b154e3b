// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the user for a file to open: the open dialog in the window's
// language. Tests and other callers can put an asker of their own in its
// place.
#pragma once

#include <QString>

#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace pitchap {

// Asks for an existing file: the dialog's parent, caption, the folder it
// starts in and its filter ("Проекты pitchap (*.pitchap)"). Gives the
// file's path, or an empty text when the user cancels.
using TOpenFileAsker = std::function<QString(QWidget* parent, const QString& caption,
                                             const QString& folder, const QString& filter)>;

// The open dialog.
QString AskForFileToOpen(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter);

} // namespace pitchap
