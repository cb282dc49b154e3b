// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language/regime_name.h"

#include <QCoreApplication>

namespace pitchap {

QString ShownRegimeName(std::string_view name) {
    QString shown = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // The units of altitude and speed, the speed's first: "м/c" holds no "км".
    shown.replace(QStringLiteral("м/c"), QCoreApplication::translate("RegimeName", "м/c"));
    shown.replace(QStringLiteral("км"), QCoreApplication::translate("RegimeName", "км"));
    return shown;
}

} // namespace pitchap
