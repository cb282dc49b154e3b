// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/project/recent_projects.h"

#include "app/program/application_identity.h"

#include <QFileInfo>
#include <QSettings>

namespace pitchap {
namespace {

// The same key is used for every read and write of the list.
const QString RecentProjectsKey = QStringLiteral("projects/recent");

// A fresh QSettings is opened under the organisation and application names on each call, so every
// read and write of the list reaches the same store.
QSettings RecentSettings() {
    return QSettings(QString::fromLatin1(OrganizationName), QString::fromLatin1(ApplicationName));
}

QString Absolute(const QString& file) {
    return QFileInfo(file).absoluteFilePath();
}

// Only the front entries, the most recent ones, survive the trim to RecentProjectsMax. The list is
// then written and synced at once, and the result of the sync is not checked.
void Keep(QStringList list) {
    while (list.size() > RecentProjectsMax)
        list.removeLast();
    QSettings settings = RecentSettings();
    settings.setValue(RecentProjectsKey, list);
    settings.sync();
}

} // namespace

QStringList RecentProjects() {
    QStringList list = RecentSettings().value(RecentProjectsKey).toStringList();
    // Empty entries and repeats are dropped on every read, so a stale or hand-edited value still
    // yields each path once. removeDuplicates keeps the first, most recent occurrence.
    list.removeAll(QString());
    list.removeDuplicates();
    while (list.size() > RecentProjectsMax)
        list.removeLast();
    return list;
}

void AddRecentProject(const QString& file) {
    const QString path = Absolute(file);
    QStringList list = RecentProjects();
    // Removing before prepending moves a listed path to the top instead of listing it twice: with
    // [a, b, c], adding b gives [b, a, c].
    list.removeAll(path);
    list.prepend(path);
    Keep(list);
}

void RemoveRecentProject(const QString& file) {
    QStringList list = RecentProjects();
    // The settings are written only when something was removed, so removing an unlisted file
    // leaves the store untouched.
    if (list.removeAll(Absolute(file)) > 0)
        Keep(list);
}

} // namespace pitchap
