// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/application.h"

#include "app/form_objects/object_links.h"
#include "app/main_window/window_placement.h"
#include "app/program/error_report.h"
#include "app/program/message_box.h"
#include "core/model/errors.h"

#include <QCoreApplication>
#include <QWidget>

#include <string>
#include <string_view>

namespace pitchap {

namespace {

TApplication* current_application = nullptr;

// The link warnings of the main window's objects (form_objects), which know
// no Qt: their texts are translated where they are shown.
[[maybe_unused]] constexpr const char* LinkWarnings[] = {
    QT_TRANSLATE_NOOP("LinkWarning", "Контроллер уже подключен"),
    QT_TRANSLATE_NOOP("LinkWarning", "Контроллер2 уже подключен"),
    QT_TRANSLATE_NOOP("LinkWarning", "Бордер уже подключен"),
    QT_TRANSLATE_NOOP("LinkWarning", "Сторэдж уже подключен"),
    QT_TRANSLATE_NOOP("LinkWarning", "Сторэдж2 уже подключен"),
};

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    current_application = this;
}

TApplication::~TApplication() {
    for (auto form = forms_.rbegin(); form != forms_.rend(); ++form)
        delete *form;
    SetLinkWarningHandler(nullptr);
    current_application = nullptr;
}

TApplication* TApplication::Instance() {
    return current_application;
}

void TApplication::Initialize() {
    // Only Terminate ends the event loop: closing a message box never does.
    setQuitOnLastWindowClosed(false);
    SetLinkWarningHandler([](std::string_view text) {
        const std::string warning(text);
        ShowMessage(QCoreApplication::translate("LinkWarning", warning.c_str()));
    });
}

void TApplication::Run() {
    terminated_ = false;
    if (QWidget* main_form = MainForm()) {
        FitOnScreen(main_form);
        main_form->show();
    }
    exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::HandleException(const std::exception& error) {
    // The core's errors carry their whole text (a quoted field text may hold
    // a NUL character, where what() would stop).
    const auto* core_error = dynamic_cast<const Exception*>(&error);
    const QString message =
        core_error ? QString::fromUtf8(core_error->Message().data(),
                                       static_cast<qsizetype>(core_error->Message().size()))
                   : QString::fromUtf8(error.what());
    if (ShowErrorReport(message) == TErrorReportChoice::EndProgram) {
        ended_from_error_report_ = true;
        Terminate();
    }
}

} // namespace pitchap
