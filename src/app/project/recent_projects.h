// SPDX-License-Identifier: GPL-3.0-or-later
// The recent projects: the files last opened or saved, most recent first, at
// most RecentProjectsMax of them, kept in the user's settings (QSettings under
// the program's organisation and application names, key
// "projects/recent"). Each file is kept as its absolute path, so that one
// file is listed once however it was reached.
//
// The list is a convenience: a settings file that cannot be written loses
// the latest change of the list and nothing else, and is not reported.
#pragma once

#include <QString>
#include <QStringList>

namespace pitchap {

inline constexpr qsizetype RecentProjectsMax = 5;

// The list as the settings hold it now.
QStringList RecentProjects();
// Puts file at the top of the list (moving it there when it is listed
// already) and drops what falls beyond RecentProjectsMax.
void AddRecentProject(const QString& file);
// Takes file off the list (a file that no longer opens).
void RemoveRecentProject(const QString& file);

} // namespace pitchap
