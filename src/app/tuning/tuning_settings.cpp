// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_settings.h"

#include "app/program/application_identity.h"
#include "app/tuning/requirement_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cmath>
#include <functional>
#include <map>

namespace pitchap {
namespace {

const QString RequirementsGroup = QStringLiteral("tuning/requirements/");
const QString StoredDesignsKey = QStringLiteral("tuning/stored_designs");

QSettings UserSettings() {
    return QSettings(QString::fromLatin1(OrganizationName), QString::fromLatin1(ApplicationName));
}

QString Shown(const QSettings& settings) {
    return QDir::toNativeSeparators(settings.fileName());
}

// The settings' files that could not be read in this run, and why. Qt
// keeps a file it has read and reads it again only once it has changed on
// disk, and then tells nothing of the first failure; it would also write
// what it could read of a file over the whole of it.
std::map<QString, QString>& Unreadable() {
    static std::map<QString, QString> files;
    return files;
}

// Why the settings just opened cannot be read, remembered for the run. Their
// status alone does not tell: an AccessError may come from what an earlier
// write left for Qt to write, which Qt tries again when it opens the file.
std::optional<QString> ReadProblem(const QSettings& settings) {
    const auto known = Unreadable().find(settings.fileName());
    if (known != Unreadable().end())
        return known->second;
    QString why;
    const QFileInfo info(settings.fileName());
    if (info.exists() && !info.isFile())
        why = QCoreApplication::translate("TuningWindow", "на его месте не файл");
    else if (info.exists() && !info.isReadable())
        why = QCoreApplication::translate("TuningWindow", "нет доступа");
    else if (settings.status() == QSettings::FormatError)
        why = QCoreApplication::translate("TuningWindow", "его текст не в формате настроек");
    else
        return std::nullopt;
    Unreadable().emplace(settings.fileName(), why);
    return why;
}

std::optional<TSettingsProblem> LoadProblem(const QSettings& settings) {
    const std::optional<QString> why = ReadProblem(settings);
    if (!why)
        return std::nullopt;
    return TSettingsProblem{Shown(settings), *why};
}

// Writes into the settings and checks that the file took it.
std::optional<TSettingsProblem> Write(const std::function<void(QSettings&)>& write) {
    QSettings settings = UserSettings();
    if (const std::optional<QString> why = ReadProblem(settings))
        return TSettingsProblem{
            Shown(settings),
            QCoreApplication::translate("TuningWindow", "он не прочитан (%1) и не перезаписывается")
                .arg(*why)};
    write(settings);
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return std::nullopt;
    case QSettings::AccessError:
        return TSettingsProblem{Shown(settings),
                                QCoreApplication::translate("TuningWindow", "нет доступа")};
    case QSettings::FormatError:
        break;
    }
    return TSettingsProblem{
        Shown(settings),
        QCoreApplication::translate("TuningWindow", "его текст не в формате настроек")};
}

} // namespace

// The numbers are kept as C-locale text of 17 digits: they read back as the
// same doubles whatever the locale is later.
TSettingsRead<TDesignRequirements> LoadRequirements() {
    const QSettings settings = UserSettings();
    TSettingsRead<TDesignRequirements> read;
    read.problem = LoadProblem(settings);
    for (const TRequirementText& t : RequirementTexts) {
        bool ok = false;
        const double value = settings.value(RequirementsGroup + QLatin1String(t.settings_key))
                                 .toString()
                                 .toDouble(&ok);
        if (ok && std::isfinite(value))
            read.value.*t.limit = value;
    }
    return read;
}

std::optional<TSettingsProblem> SaveRequirements(const TDesignRequirements& requirements) {
    return Write([&](QSettings& settings) {
        for (const TRequirementText& t : RequirementTexts)
            settings.setValue(RequirementsGroup + QLatin1String(t.settings_key),
                              QString::number(requirements.*t.limit, 'g', 17));
    });
}

TSettingsRead<TStoredDesigns> LoadStoredDesigns() {
    const QSettings settings = UserSettings();
    TSettingsRead<TStoredDesigns> read;
    read.problem = LoadProblem(settings);
    read.value = ParseStoredDesigns(settings.value(StoredDesignsKey).toString().toStdString());
    return read;
}

std::optional<TSettingsProblem> SaveStoredDesigns(const TStoredDesigns& designs) {
    return Write([&](QSettings& settings) {
        settings.setValue(StoredDesignsKey, QString::fromStdString(StoredDesignsText(designs)));
    });
}

} // namespace pitchap
