// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/project/save_question.h"

#include "app/widgets/user_text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace pitchap {

TSaveAnswer AskToSaveChanges(QWidget* parent, const QString& project_name) {
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), QString(),
                    QMessageBox::NoButton, parent);
    // Plain text makes a project name that contains markup characters show literally.
    box.setTextFormat(Qt::PlainText);
    // The name goes through ElidedText with ShownNameLength before it is placed in the question.
    box.setText(QCoreApplication::translate("Project", "Сохранить изменения в проекте «%1»?")
                    .arg(ElidedText(project_name, ShownNameLength)));
    box.setInformativeText(
        QCoreApplication::translate("Project", "Если не сохранить, изменения будут потеряны."));
    QPushButton* save =
        box.addButton(QCoreApplication::translate("Project", "Сохранить"), QMessageBox::AcceptRole);
    QPushButton* dont_save = box.addButton(QCoreApplication::translate("Project", "Не сохранять"),
                                           QMessageBox::DestructiveRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("Project", "Отмена"), QMessageBox::RejectRole);
    // Save answers Enter. Setting cancel as the escape button makes both Escape and the box's
    // close button report cancel as the clicked button.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // Buttons are compared by pointer, so the answer does not depend on the translated captions.
    if (box.clickedButton() == save)
        return TSaveAnswer::Save;
    if (box.clickedButton() == dont_save)
        return TSaveAnswer::DontSave;
    // Anything other than the two buttons above answers Cancel, including Escape and closing the
    // box, so the caller keeps the unsaved work.
    return TSaveAnswer::Cancel;
}

} // namespace pitchap
