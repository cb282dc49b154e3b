// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows name each requirement (the rest of what a requirement is
// comes from the core's table, core/tuning/requirement_table.h), and the texts of a checked figure:
// its value, its limit
// ("≤ 10") and whether it is met.
#pragma once

#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/requirement_table.h"

#include <QCoreApplication>
#include <QString>

#include <array>

namespace pitchap {

// A requirement as the core's table describes it (limit, side, settings
// key, …), with the labels the windows show.
struct TRequirementText : TRequirementInfo {
    const char* label;       // UTF-8
    const char* short_label; // a narrow column's heading
};

// In the order of TRequirement.
inline const std::array<TRequirementText, RequirementCount> RequirementTexts{{
    {RequirementInfo(TRequirement::Overshoot),
     QT_TRANSLATE_NOOP("TuningWindow", "Перерегулирование, %"), "σ, %"},
    {RequirementInfo(TRequirement::SettlingTime),
     QT_TRANSLATE_NOOP("TuningWindow", "Время регулирования 5 %, с"),
     QT_TRANSLATE_NOOP("TuningWindow", "t5%, с")},
    {RequirementInfo(TRequirement::Damping),
     QT_TRANSLATE_NOOP("TuningWindow", "Демпфирование комплексных полюсов"), "ζ"},
    {RequirementInfo(TRequirement::PhaseMargin),
     QT_TRANSLATE_NOOP("TuningWindow", "Запас по фазе, °"), "Δφ, °"},
    {RequirementInfo(TRequirement::GainMargin),
     QT_TRANSLATE_NOOP("TuningWindow", "Запас по амплитуде, дБ"),
     QT_TRANSLATE_NOOP("TuningWindow", "ΔL, дБ")},
    {RequirementInfo(TRequirement::DelayMargin),
     QT_TRANSLATE_NOOP("TuningWindow", "Запас по запаздыванию, с"),
     QT_TRANSLATE_NOOP("TuningWindow", "τз, с")},
    {RequirementInfo(TRequirement::SensitivityPeak),
     QT_TRANSLATE_NOOP("TuningWindow", "Ms (пик чувствительности)"), "Ms"},
    {RequirementInfo(TRequirement::PeakCommand),
     QT_TRANSLATE_NOOP("TuningWindow", "Пиковая команда на единичный шаг"), "|δ|max"},
}};

inline QString RequirementLabel(std::size_t i) {
    return QCoreApplication::translate("TuningWindow", RequirementTexts[i].label);
}

inline QString RequirementShortLabel(std::size_t i) {
    return QCoreApplication::translate("TuningWindow", RequirementTexts[i].short_label);
}

// "≤ 10" or "≥ 0,5" in the locale's number text.
QString LimitText(bool at_most, double limit, const TFormatSettings& format);
// The figure ("—" where there is none).
QString CheckValueText(const TRequirementCheck& check, const TFormatSettings& format);
// The figure in a table of many: the figure, with "✗" after it when not met.
QString CheckText(const TRequirementCheck& check, const TFormatSettings& format);
// "✓ да" or "✗ нет".
QString MetText(bool met);

} // namespace pitchap
