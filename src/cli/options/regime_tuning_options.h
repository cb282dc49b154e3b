// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's options of --tune-regimes: the regimes, the requirements
// and the robustness check's sample count, each as given (what is not
// given comes from --project or the defaults).
#pragma once

#include "core/tuning/design_requirements.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap::cli {

struct TRegimeTuningOptions {
    std::optional<std::vector<int>> regimes; // --regimes
    // --max-overshoot ... --max-command: the limits given, in the order of
    // TRequirement.
    std::array<std::optional<double>, RequirementCount> limits;
    std::optional<std::uint64_t> samples_per_regime;
};

} // namespace pitchap::cli
