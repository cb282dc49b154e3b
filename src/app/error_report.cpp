/*
 * Shows an error message in a modal critical box with a continue button and an end-program button,
 * and returns which of the two the user chose.
 */
#include "error_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace pitchap {

TErrorReportChoice ShowErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message);
    QPushButton* continue_button =
        box.addButton(QStringLiteral("Продолжить"), QMessageBox::AcceptRole);
    QPushButton* end_button =
        box.addButton(QStringLiteral("Завершить программу"), QMessageBox::DestructiveRole);
    box.setDefaultButton(continue_button);
    // Escape presses the continue button, so dismissing the box this way never ends the program.
    box.setEscapeButton(continue_button);
    box.exec();
    // Only a click on the end button ends the program; every other outcome gives Continue.
    return box.clickedButton() == end_button ? TErrorReportChoice::EndProgram
                                             : TErrorReportChoice::Continue;
}

} // namespace pitchap
