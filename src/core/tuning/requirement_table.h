// SPDX-License-Identifier: GPL-3.0-or-later
// What each requirement is, in one place: the limit it reads from
// TDesignRequirements, which side of it is met, its English name, its option
// of pitchap-cli, its key in the user's settings and the unit of a miss.
// The checks, pitchap-cli and the windows all read this table; the windows
// add their Russian labels (app/tuning/requirement_texts.h).
#pragma once

#include "core/tuning/design_requirements.h"

#include <array>
#include <cstddef>

namespace pitchap {

struct TRequirementInfo {
    TRequirement requirement;
    double TDesignRequirements::*limit;
    bool at_most; // the figure <= limit is required, else >= limit
    // How pitchap-cli names the requirement in its text.
    const char* english_name;
    // The option of pitchap-cli --tune-regimes that sets the limit; null
    // where there is none (the settling time is what the tuning minimises).
    const char* cli_option;
    // The limit's name in the user's settings (and in project files).
    const char* settings_key;
    // The least amount by which a miss is measured: a limit smaller in size
    // (0, or near it) counts misses in this unit instead of in fractions of
    // itself, so that a limit of 0.001 or 1e-10 weighs a miss as a limit of
    // 0 does. Each is at most the default limit.
    double miss_unit;
};

// In the order of TRequirement.
inline constexpr std::array<TRequirementInfo, RequirementCount> RequirementTable{{
    {TRequirement::Overshoot, &TDesignRequirements::overshoot_percent_max, true, "overshoot, %",
     "--max-overshoot", "overshoot_percent_max", 1.0},
    {TRequirement::SettlingTime, &TDesignRequirements::settling_time_5_s_max, true,
     "settling within 5 %", nullptr, "settling_time_5_s_max", 1.0},
    {TRequirement::Damping, &TDesignRequirements::damping_ratio_min, false, "damping ratio",
     "--min-damping", "damping_ratio_min", 0.1},
    {TRequirement::PhaseMargin, &TDesignRequirements::phase_margin_deg_min, false,
     "phase margin, deg", "--min-phase-margin", "phase_margin_deg_min", 1.0},
    {TRequirement::GainMargin, &TDesignRequirements::gain_margin_db_min, false, "gain margin, dB",
     "--min-gain-margin", "gain_margin_db_min", 1.0},
    // The unit of a delay miss is one simulation step.
    {TRequirement::DelayMargin, &TDesignRequirements::delay_margin_s_min, false, "delay margin, s",
     "--min-delay-margin", "delay_margin_s_min", 0.01},
    {TRequirement::SensitivityPeak, &TDesignRequirements::sensitivity_peak_max, true, "Ms",
     "--max-sensitivity-peak", "sensitivity_peak_max", 0.1},
    {TRequirement::PeakCommand, &TDesignRequirements::peak_command_max, true, "peak command",
     "--max-command", "peak_command_max", 0.1},
}};

constexpr const TRequirementInfo& RequirementInfo(TRequirement q) {
    return RequirementTable[static_cast<std::size_t>(q)];
}

// The table is in the order of the enum.
static_assert([] {
    for (std::size_t i = 0; i < RequirementTable.size(); ++i)
        if (static_cast<std::size_t>(RequirementTable[i].requirement) != i)
            return false;
    return true;
}());

} // namespace pitchap
