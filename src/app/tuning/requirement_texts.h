// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows name each requirement (the rest of what a requirement is
// comes from the core's table, core/tuning/requirement_table.h), and the texts of a checked figure:
// its value, its limit
// ("≤ 10") and whether it is met.
#pragma once

#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/requirement_table.h"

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
    {RequirementInfo(TRequirement::Overshoot), "Перерегулирование, %", "σ, %"},
    {RequirementInfo(TRequirement::SettlingTime), "Время регулирования 5 %, с", "t5%, с"},
    {RequirementInfo(TRequirement::Damping), "Демпфирование комплексных полюсов", "ζ"},
    {RequirementInfo(TRequirement::PhaseMargin), "Запас по фазе, °", "Δφ, °"},
    {RequirementInfo(TRequirement::GainMargin), "Запас по амплитуде, дБ", "ΔL, дБ"},
    {RequirementInfo(TRequirement::DelayMargin), "Запас по запаздыванию, с", "τз, с"},
    {RequirementInfo(TRequirement::SensitivityPeak), "Ms (пик чувствительности)", "Ms"},
    {RequirementInfo(TRequirement::PeakCommand), "Пиковая команда на единичный шаг", "|δ|max"},
}};

inline QString RequirementLabel(std::size_t i) {
    return QString::fromUtf8(RequirementTexts[i].label);
}

inline QString RequirementShortLabel(std::size_t i) {
    return QString::fromUtf8(RequirementTexts[i].short_label);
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
