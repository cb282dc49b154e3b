/*
 * Shows a text in a modal box without icon, titled with the application's display name.
 */
#include "message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace pitchap {

void ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.exec();
}

} // namespace pitchap
