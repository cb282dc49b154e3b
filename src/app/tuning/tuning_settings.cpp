// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_settings.h"

#include "app/program/application_identity.h"
#include "app/tuning/requirement_texts.h"

#include <QSettings>

#include <cmath>

namespace pitchap {
namespace {

const QString RequirementsGroup = QStringLiteral("tuning/requirements/");
const QString StoredDesignsKey = QStringLiteral("tuning/stored_designs");

QSettings UserSettings() {
    return QSettings(QString::fromLatin1(OrganizationName), QString::fromLatin1(ApplicationName));
}

} // namespace

// The numbers are kept as C-locale text of 17 digits: they read back as the
// same doubles whatever the locale is later.
TDesignRequirements LoadRequirements() {
    const QSettings settings = UserSettings();
    TDesignRequirements r;
    for (const TRequirementText& t : RequirementTexts) {
        bool ok = false;
        const double value =
            settings.value(RequirementsGroup + QLatin1String(t.key)).toString().toDouble(&ok);
        if (ok && std::isfinite(value))
            r.*t.limit = value;
    }
    return r;
}

void SaveRequirements(const TDesignRequirements& requirements) {
    QSettings settings = UserSettings();
    for (const TRequirementText& t : RequirementTexts)
        settings.setValue(RequirementsGroup + QLatin1String(t.key),
                          QString::number(requirements.*t.limit, 'g', 17));
}

TStoredDesigns LoadStoredDesigns() {
    const QSettings settings = UserSettings();
    return ParseStoredDesigns(settings.value(StoredDesignsKey).toString().toStdString());
}

void SaveStoredDesigns(const TStoredDesigns& designs) {
    QSettings settings = UserSettings();
    settings.setValue(StoredDesignsKey, QString::fromStdString(StoredDesignsText(designs)));
}

} // namespace pitchap
