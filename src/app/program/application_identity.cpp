// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/application_identity.h"

#include "core/version.h"

#include <QGuiApplication>
#include <QIcon>

namespace pitchap {

void SetApplicationIdentity(QGuiApplication& application) {
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version));
    QCoreApplication::setOrganizationName(QString::fromLatin1(OrganizationName));
    QCoreApplication::setOrganizationDomain(QStringLiteral("pitchap.org"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
    // The PNG needs no image plugin, so the icon shows wherever Qt runs.
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/pitchap.png")));
}

} // namespace pitchap
