// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/project/open_file_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>

namespace pitchap {

QString AskForFileToOpen(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) {
    // The dialog lives on the stack and exec() blocks until it closes, so nothing outlives this
    // call.
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the user pick only one file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The caller's filter comes first, so it is the one shown; "all files" lets a file with
    // another suffix be picked.
    dialog.setNameFilters({filter, QCoreApplication::translate("FileDialog", "Все файлы (*)")});
    dialog.setLabelText(QFileDialog::LookIn, QCoreApplication::translate("FileDialog", "Папка:"));
    dialog.setLabelText(QFileDialog::FileName,
                        QCoreApplication::translate("FileDialog", "Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType,
                        QCoreApplication::translate("FileDialog", "Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, QCoreApplication::translate("FileDialog", "Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QCoreApplication::translate("FileDialog", "Отмена"));
    // Cancelling, or accepting with no selection, gives an empty text, which callers of a
    // TOpenFileAsker take as "no file".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace pitchap
