// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap: designs the pitch autopilot of an aircraft in one window.
// Start-up, the event loop, and the exit-time run when the window is closed.
#include "app/form_objects/controller.h"
#include "app/form_objects/controller2.h"
#include "app/form_objects/storage.h"
#include "app/form_objects/storage2.h"
#include "app/language/interface_language.h"
#include "app/language/language_setting.h"
#include "app/language/translation.h"
#include "app/main_window/main_window.h"
#include "app/program/application.h"
#include "app/program/application_identity.h"
#include "app/program/display_check.h"
#include "app/program/exit_time_run.h"
#include "app/program/headless_report.h"
#include "app/program/information_request.h"
#include "app/program/startup_project.h"
#include "core/model/fp_environment.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

namespace {

// The main window's five long-lived objects, each made and linked once
// during start-up. The four plain objects are never destroyed; the
// application object destroys the window.
struct TFormObjects {
    pitchap::TBorder* window = nullptr;
    pitchap::TController* designer = nullptr;
    pitchap::TController2* simulator = nullptr;
    pitchap::TStorage* report_writer = nullptr;
    pitchap::TStorage2* sample_store = nullptr;
};

} // namespace

int main(int argc, char* argv[]) {
    using namespace pitchap;

    // "--version" and "--help" are answered before any window exists.
    if (const auto exit_code = AnswerInformationRequest(argc, argv))
        return *exit_code;
    // "--report" writes the design report without a window or a display.
    const bool headless_report = PrepareHeadlessReport(argc, argv);
    // A language the program does not have is wrong usage; the report's
    // command line, like its other refusals, ends with 1.
    const TLanguageRequestOrError language_request =
        RequestedLanguage(argc, argv, std::getenv("PITCHAP_LANGUAGE"));
    if (const auto* refusal = std::get_if<std::string>(&language_request)) {
        std::fputs(refusal->c_str(), stderr);
        return headless_report ? 1 : 2;
    }
    if (headless_report) {
        SetUpFloatingPointEnvironment();
        QApplication application(argc, argv);
        SetApplicationIdentity(application);
        if (!InstallTranslation(
                ChosenLanguage(std::get<TLanguageRequest>(language_request), StoredLanguage())))
            std::fputs("pitchap: the English texts could not be loaded; the report stays in "
                       "Russian\n",
                       stderr);
        return RunHeadlessReport(argc, argv);
    }
    // Without a display Qt would abort: say so and end instead.
    if (const auto exit_code = RefuseWithoutDisplay(argc, argv))
        return *exit_code;

    // 1. Every computation runs under this floating-point environment.
    SetUpFloatingPointEnvironment();

    // 2. The application object; it reads the number format of the locale.
    TApplication Application(argc, argv);
    SetApplicationIdentity(Application);
    // The windows' texts, Russian unless English is chosen.
    if (!InstallTranslation(
            ChosenLanguage(std::get<TLanguageRequest>(language_request), StoredLanguage())))
        std::fputs("pitchap: the English texts could not be loaded; the windows stay in Russian\n",
                   stderr);
    Application.Initialize();

    // 3. The four plain objects. Static: they stay reachable to the end of
    // the process, after main has returned.
    static TFormObjects objects;
    objects.designer = new TController();
    objects.simulator = new TController2();
    objects.report_writer = new TStorage();
    objects.sample_store = new TStorage2();

    // 4. The main window, not shown yet.
    Application.CreateForm(objects.window);

    // 5.
    objects.window->setWindowTitle(QStringLiteral("May, 2018"));

    // 6. The links, each set by the first call of its operation.
    objects.window->ConnectController(objects.designer);
    objects.designer->ConnectBorder(objects.window);
    objects.window->ConnectController2(objects.simulator);
    objects.simulator->ConnectBorder(objects.window);
    objects.designer->ConnectStorage(objects.report_writer);
    objects.report_writer->ConnectController(objects.designer);
    objects.simulator->ConnectStorage2(objects.sample_store);
    objects.sample_store->ConnectController2(objects.simulator);

    // A project named on the command line opens once the window shows.
    OpenProjectFromCommandLine(objects.window, QCoreApplication::arguments());

    // 7. Until the window is closed.
    Application.Run();

    // The user ended the program from the error report: no exit-time run.
    if (Application.EndedFromErrorReport())
        return 0;

    // 8. Build and Save once more on the closed window. Then the application
    // object destroys the window as it goes.
    return ExitTimeRun(objects.window);
}
