// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/save_file_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace pitchap {

QString SuffixOfFilter(const QString& filter) {
    // The pattern is compiled once, and the first "*.suffix" is taken. captured(1) is empty when
    // nothing matches, so "All files (*)" gives "".
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    return pattern.match(filter).captured(1);
}

std::optional<TChosenFile> AskWithFileDialog(QWidget* parent, const QString& caption,
                                             const QString& folder, const QStringList& filters) {
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // In the language of the window.
    dialog.setLabelText(QFileDialog::LookIn, QCoreApplication::translate("FileDialog", "Папка:"));
    dialog.setLabelText(QFileDialog::FileName,
                        QCoreApplication::translate("FileDialog", "Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType,
                        QCoreApplication::translate("FileDialog", "Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept,
                        QCoreApplication::translate("FileDialog", "Сохранить"));
    dialog.setLabelText(QFileDialog::Reject, QCoreApplication::translate("FileDialog", "Отмена"));
    // A name typed without a suffix gets that of the selected filter before
    // the dialog asks whether to replace an existing file.
    dialog.setDefaultSuffix(SuffixOfFilter(filters.value(0)));
    // Using &dialog as the context ties the connection to the dialog's life, so the reference
    // capture never outlives it.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
    // A cancel or an empty selection gives nothing. Otherwise only the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return TChosenFile{dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}

} // namespace pitchap
