// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/error_report.h"

#include "app/widgets/user_text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace pitchap {

namespace {

// Characters of a message the report shows at most: a field text pasted
// into a message can be any length, and the report must stay within the
// screen with its choices in reach.
constexpr qsizetype kShownLength = 300;

} // namespace

TErrorReportChoice ShowErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), QString());
    // Field texts are shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(ElidedText(message, kShownLength));
    QPushButton* continue_button = box.addButton(
        QCoreApplication::translate("ErrorReport", "Продолжить"), QMessageBox::AcceptRole);
    QPushButton* end_button =
        box.addButton(QCoreApplication::translate("ErrorReport", "Завершить программу"),
                      QMessageBox::DestructiveRole);
    box.setDefaultButton(continue_button);
    box.setEscapeButton(continue_button);
    box.exec();
    return box.clickedButton() == end_button ? TErrorReportChoice::EndProgram
                                             : TErrorReportChoice::Continue;
}

} // namespace pitchap
