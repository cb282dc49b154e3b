// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/form.h"

#include "app/program/application.h"

#include <QCloseEvent>
#include <QEvent>

namespace pitchap {

// The format is read at construction, so NumberFormat() is valid before any locale change arrives.
TForm::TForm(QWidget* parent) : QWidget(parent), number_format_(ReadFormatSettings()) {}

void TForm::closeEvent(QCloseEvent* event) {
    TApplication* application = TApplication::Instance();
    if (application != nullptr && application->MainForm() == this) {
        // Ignoring the event keeps the main window from hiding, and Terminate ends the event loop
        // instead.
        event->ignore();
        application->Terminate();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        const TFormatSettings now = ReadFormatSettings();
        // A LocaleChange that leaves the number format the same does not call NumberFormatChanged.
        if (now != number_format_) {
            number_format_ = now;
            CallEventHandler([this] { NumberFormatChanged(); });
        }
    }
    // The base handler runs for every event, including the locale change.
    QWidget::changeEvent(event);
}

} // namespace pitchap
