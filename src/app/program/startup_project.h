// SPDX-License-Identifier: GPL-3.0-or-later
// "pitchap FILE.pitchap": the project named on the command line, opened at
// start-up once the main window shows, as "Открыть проект…" opens it (a
// refused file is told in a message, and the program goes on as without
// it). Without a file, start-up is untouched.
#pragma once

#include <QStringList>

namespace pitchap {

class TBorder;

// The files named in arguments (QCoreApplication::arguments(): the program
// first, Qt's own options already taken out): every argument that is not an
// option. Other options are ignored, as they always were.
QStringList ProjectFilesIn(const QStringList& arguments);

// Opens the first file of ProjectFilesIn(arguments) in the main window's
// project once the event loop runs. The window holds one project: further
// files are not opened, and a message names them.
void OpenProjectFromCommandLine(TBorder* main_window, const QStringList& arguments);

} // namespace pitchap
