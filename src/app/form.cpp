// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "application.h"

#include <QCloseEvent>

namespace pitchap {

// Closing the main form is refused and becomes a request to end the application; other forms close
// normally.
void TForm::closeEvent(QCloseEvent* event) {
    TApplication* application = TApplication::Instance();
    if (application != nullptr && application->MainForm() == this) {
        // Ignoring the event keeps the window open; ending the program is left to Terminate.
        event->ignore();
        application->Terminate();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pitchap
