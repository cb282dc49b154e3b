// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace pitchap {

// Shows the text in a modal box with no icon and a single OK button, captioned with the
// application's display name. exec() blocks until the box is closed.
void ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), QString(),
                    QMessageBox::Ok);
    // Plain text shows any markup in the message as typed instead of rendering it.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace pitchap
