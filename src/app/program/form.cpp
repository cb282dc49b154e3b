// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/form.h"

#include "app/program/application.h"

#include <QCloseEvent>

namespace pitchap {

void TForm::closeEvent(QCloseEvent* event) {
    TApplication* application = TApplication::Instance();
    if (application != nullptr && application->MainForm() == this) {
        event->ignore();
        application->Terminate();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pitchap
