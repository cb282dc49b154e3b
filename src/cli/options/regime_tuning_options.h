// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's options of --tune-regimes: the regimes, the requirements
// and the robustness check's sample count.
#pragma once

#include "core/tuning/design_requirements.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pitchap::cli {

struct TRegimeTuningOptions {
    std::vector<int> regimes = {0, 1, 2, 3, 4, 5, 6, 7}; // --regimes
    TDesignRequirements requirements;                    // --max-overshoot ... --max-command
    std::optional<std::uint64_t> samples_per_regime;
};

} // namespace pitchap::cli
