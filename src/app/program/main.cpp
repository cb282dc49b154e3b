// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap: designs the pitch autopilot of an aircraft in one window.
// Start-up, the event loop, and the exit-time run when the window is closed.
#include "app/form_objects/controller.h"
#include "app/form_objects/controller2.h"
#include "app/form_objects/storage.h"
#include "app/form_objects/storage2.h"
#include "app/main_window/main_window.h"
#include "app/program/application.h"
#include "app/program/application_identity.h"
#include "app/program/display_check.h"
#include "app/program/exit_time_run.h"
#include "app/program/information_request.h"
#include "core/model/fp_environment.h"

namespace {

// The five long-lived objects, each written once during start-up. The four
// plain objects are never destroyed; the application object destroys the window.
pitchap::TBorder* KB = nullptr;
pitchap::TController* KC = nullptr;
pitchap::TController2* KC2 = nullptr;
pitchap::TStorage* KS = nullptr;
pitchap::TStorage2* KS2 = nullptr;

} // namespace

int main(int argc, char* argv[]) {
    using namespace pitchap;

    // "--version" and "--help" are answered before any window exists.
    if (const auto exit_code = AnswerInformationRequest(argc, argv))
        return *exit_code;
    // Without a display Qt would abort: say so and end instead.
    if (const auto exit_code = RefuseWithoutDisplay(argc, argv))
        return *exit_code;

    // 1. Every computation runs under this floating-point environment.
    SetUpFloatingPointEnvironment();

    // 2. The application object; it reads the number format of the locale.
    TApplication Application(argc, argv);
    SetApplicationIdentity(Application);
    Application.Initialize();

    // 3. The four plain objects.
    KC = new TController();
    KC2 = new TController2();
    KS = new TStorage();
    KS2 = new TStorage2();

    // 4. The main window, not shown yet.
    Application.CreateForm(KB);

    // 5.
    KB->setWindowTitle(QStringLiteral("May, 2018"));

    // 6. The links, each set by the first call of its operation.
    KB->ConnectController(KC);
    KC->ConnectBorder(KB);
    KB->ConnectController2(KC2);
    KC2->ConnectBorder(KB);
    KC->ConnectStorage(KS);
    KS->ConnectController(KC);
    KC2->ConnectStorage2(KS2);
    KS2->ConnectController2(KC2);

    // 7. Until the window is closed.
    Application.Run();

    // The user ended the program from the error report: no exit-time run.
    if (Application.EndedFromErrorReport())
        return 0;

    // 8. Build and Save once more on the closed window. Then the application
    // object destroys the window as it goes.
    return ExitTimeRun(KB);
}
