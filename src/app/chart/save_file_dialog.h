// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the user for the file to save to: the save dialog in the window's
// language, the filters it offers, and the answer (the path and the filter
// selected). Tests and other callers can put an asker of their own in its
// place.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace pitchap {

// The path the user chose and the filter selected in the dialog.
struct TChosenFile {
    QString path;
    QString filter;
};

// Asks for the file to write: the dialog's parent, caption, the folder it
// starts in and its filters ("PNG (*.png)", …). Gives the chosen file, or
// nothing when the user cancels.
using TFileNameAsker = std::function<std::optional<TChosenFile>(
    QWidget* parent, const QString& caption, const QString& folder, const QStringList& filters)>;

// The save dialog: a name typed without a suffix gets that of the selected
// filter, before the dialog asks whether to replace an existing file.
std::optional<TChosenFile> AskWithFileDialog(QWidget* parent, const QString& caption,
                                             const QString& folder, const QStringList& filters);

// The suffix that a filter such as "PNG (*.png)" names: "png".
QString SuffixOfFilter(const QString& filter);

} // namespace pitchap
