// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language/translation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace pitchap {

namespace {

// The one translator of the program, kept for the life of the process.
QTranslator*& InstalledTranslator() {
    // Owned here as a raw pointer; only InstallTranslation replaces or frees it.
    static QTranslator* translator = nullptr;
    return translator;
}

TInterfaceLanguage& Installed() {
    static TInterfaceLanguage language = TInterfaceLanguage::Russian;
    return language;
}

} // namespace

bool InstallTranslation(TInterfaceLanguage language) {
    QTranslator*& translator = InstalledTranslator();
    // The earlier translator is removed and freed first, so at most one is installed at a time.
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    // Reset before loading, so a failed load leaves Russian recorded, matching the untranslated
    // texts.
    Installed() = TInterfaceLanguage::Russian;
    if (language == TInterfaceLanguage::Russian)
        return true;
    auto* loaded = new QTranslator;
    if (!loaded->load(
            QStringLiteral(":/i18n/pitchap_%1.qm").arg(QLatin1String(LanguageCode(language))))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    // Recorded only once the translator is installed.
    Installed() = language;
    return true;
}

TInterfaceLanguage InstalledLanguage() {
    return Installed();
}

} // namespace pitchap
