// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/requirement_texts.h"

#include "app/analysis/figure_text.h"

namespace pitchap {

QString LimitText(bool at_most, double limit) {
    return (at_most ? QStringLiteral("≤ %1") : QStringLiteral("≥ %1")).arg(FigureText(limit));
}

QString CheckValueText(const TRequirementCheck& check) {
    return check.value ? FigureText(*check.value) : QStringLiteral("—");
}

QString CheckText(const TRequirementCheck& check) {
    return check.met ? CheckValueText(check) : CheckValueText(check) + QStringLiteral(" ✗");
}

QString MetText(bool met) {
    return met ? QStringLiteral("✓ да") : QStringLiteral("✗ нет");
}

} // namespace pitchap
