// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/requirement_texts.h"

#include <QCoreApplication>

#include "app/chart/figure_text.h"

namespace pitchap {

// The sign comes only from at_most (true gives "≤", false "≥"), and the limit is written by
// FigureText under the given format.
QString LimitText(bool at_most, double limit, const TFormatSettings& format) {
    return (at_most ? QStringLiteral("≤ %1") : QStringLiteral("≥ %1"))
        .arg(FigureText(limit, format));
}

// A check without a value shows the dash, so a figure that could not be computed is never shown as
// a number.
QString CheckValueText(const TRequirementCheck& check, const TFormatSettings& format) {
    return check.value ? FigureText(*check.value, format) : QStringLiteral("—");
}

// Builds on CheckValueText, so an unmet check that has no value reads "— ✗".
QString CheckText(const TRequirementCheck& check, const TFormatSettings& format) {
    return check.met ? CheckValueText(check, format)
                     : CheckValueText(check, format) + QStringLiteral(" ✗");
}

// Both texts go through the same "TuningWindow" translation context as the requirement labels.
QString MetText(bool met) {
    return met ? QCoreApplication::translate("TuningWindow", "✓ да")
               : QCoreApplication::translate("TuningWindow", "✗ нет");
}

} // namespace pitchap
