// SPDX-License-Identifier: GPL-3.0-or-later
// How the tuning window names each requirement, where the limit sits in the
// requirements, and the texts of a checked figure: its value, its limit
// ("≤ 10") and whether it is met.
#pragma once

#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"

#include <QString>

#include <array>

namespace pitchap {

struct TRequirementText {
    TRequirement requirement;
    const char* label;       // UTF-8
    const char* short_label; // a narrow column's heading
    const char* key;         // the name in the user's settings
    double TDesignRequirements::*limit;
    bool at_most;
};

inline const std::array<TRequirementText, RequirementCount> RequirementTexts{{
    {TRequirement::Overshoot, "Перерегулирование, %", "σ, %", "overshoot_percent_max",
     &TDesignRequirements::overshoot_percent_max, true},
    {TRequirement::SettlingTime, "Время регулирования 5 %, с", "t5%, с", "settling_time_5_s_max",
     &TDesignRequirements::settling_time_5_s_max, true},
    {TRequirement::Damping, "Демпфирование комплексных полюсов", "ζ", "damping_ratio_min",
     &TDesignRequirements::damping_ratio_min, false},
    {TRequirement::PhaseMargin, "Запас по фазе, °", "Δφ, °", "phase_margin_deg_min",
     &TDesignRequirements::phase_margin_deg_min, false},
    {TRequirement::GainMargin, "Запас по амплитуде, дБ", "ΔL, дБ", "gain_margin_db_min",
     &TDesignRequirements::gain_margin_db_min, false},
    {TRequirement::DelayMargin, "Запас по запаздыванию, с", "τз, с", "delay_margin_s_min",
     &TDesignRequirements::delay_margin_s_min, false},
    {TRequirement::SensitivityPeak, "Ms (пик чувствительности)", "Ms", "sensitivity_peak_max",
     &TDesignRequirements::sensitivity_peak_max, true},
    {TRequirement::PeakCommand, "Пиковая команда на единичный шаг", "|δ|max", "peak_command_max",
     &TDesignRequirements::peak_command_max, true},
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
