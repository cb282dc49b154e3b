// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language/language_setting.h"

#include "app/program/application_identity.h"

#include <QSettings>

namespace pitchap {

namespace {

const QString LanguageKey = QStringLiteral("interface/language");

// Opened afresh for each read and write under the program's organization and application names, so
// both functions use the same store.
QSettings LanguageSettings() {
    return QSettings(QString::fromLatin1(OrganizationName), QString::fromLatin1(ApplicationName));
}

} // namespace

std::optional<TInterfaceLanguage> StoredLanguage() {
    const QSettings settings = LanguageSettings();
    // A missing key reads as an empty string, which names no language, so nothing is returned.
    return LanguageFromCode(settings.value(LanguageKey).toString().toStdString());
}

bool StoreLanguage(TInterfaceLanguage language) {
    QSettings settings = LanguageSettings();
    settings.setValue(LanguageKey, QString::fromLatin1(LanguageCode(language)));
    // Syncing writes now, so the status tells whether the write succeeded.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace pitchap
