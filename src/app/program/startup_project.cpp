// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/startup_project.h"

#include "app/main_window/main_window.h"
#include "app/program/application.h"
#include "app/program/message_box.h"
#include "app/project/project_commands.h"
#include "app/widgets/user_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace pitchap {

// Index 0 is the program itself, so the scan starts at 1. For "pitchap --language en a.pitchap -v
// b.pitchap" it gives a.pitchap and b.pitchap: "en" is skipped with its option, and "-v" is
// dropped as an option.
QStringList ProjectFilesIn(const QStringList& arguments) {
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The value of "--language VALUE" is no file.
        if (arguments[i] == QLatin1String("--language")) {
            // Skipping the value here keeps it out of the list; when "--language" is last, i
            // passes the end and the loop stops.
            ++i;
            continue;
        }
        if (!arguments[i].isEmpty() && !arguments[i].startsWith(QLatin1Char('-')))
            files << arguments[i];
    }
    return files;
}

void OpenProjectFromCommandLine(TBorder* main_window, const QStringList& arguments) {
    const QStringList files = ProjectFilesIn(arguments);
    if (files.isEmpty())
        return;
    // With main_window as the context object the call waits for the event loop and is dropped if
    // the window is gone by then.
    QTimer::singleShot(0, main_window, [main_window, files] {
        // The window's project commands are looked up by type; without them nothing is opened, but
        // the extra files are still named.
        CallEventHandler([&] {
            if (auto* commands = main_window->findChild<TProjectCommands*>())
                commands->OpenFile(files.first());
            if (files.size() < 2)
                return;
            // Each further file is shown by its elided name in «», and the verb agrees with the
            // count: singular for one file, plural for more.
            QStringList others;
            for (qsizetype i = 1; i < files.size(); ++i)
                others << QStringLiteral("«%1»").arg(
                    ElidedText(QFileInfo(files[i]).fileName(), ShownNameLength));
            ShowMessage(
                QCoreApplication::translate("Project",
                                            "pitchap открывает один проект за раз: не %1 %2.")
                    .arg(others.size() == 1 ? QCoreApplication::translate("Project", "открыт")
                                            : QCoreApplication::translate("Project", "открыты"),
                         others.join(QStringLiteral(", "))));
        });
    });
}

} // namespace pitchap
