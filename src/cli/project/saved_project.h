// SPDX-License-Identifier: GPL-3.0-or-later
// What pitchap-cli --save-project writes: the design of a plain run, or the
// result of --tune-regimes, as a project that the windows open. Whatever
// came from a project given with --project and is not replaced (the stored
// designs, the Monte Carlo settings, keys of a newer version) is kept.
#pragma once

#include "cli/design/one_design.h"
#include "core/project/project.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"
#include "core/tuning/robust_tuning.h"

#include <optional>
#include <vector>

namespace pitchap::cli {

// The design: its coefficients (with the regime of --preset N, or the
// project's), the ratios used, those set by hand marked so (the others are
// the designer's); the requirements are the project's, else the defaults.
// from is the project of --project, or null.
TProject DesignProject(const TOneDesign& design, const TGearRatios& used, const TProject* from);

// The tuning for all regimes: its regimes and requirements, its result as
// the ratios in use (each set by hand) and as the tuning's result, with the
// robustness check's settings and figures when it ran. The coefficients are
// those of from, else the first chosen regime's.
TProject RegimeTuningProject(const TRegimeTuning& tuning, const std::vector<int>& regimes,
                             const TDesignRequirements& requirements,
                             const std::optional<TRegimeRobustnessSettings>& robustness_settings,
                             const std::optional<std::vector<TRegimeRobustness>>& robustness,
                             const TProject* from);

// The robust tuning or the schedule: as RegimeTuningProject for the fixed
// set, with its check on the fresh draws as the robustness check, its
// shares on the tuning draws (robust only) and whether it meets with the
// fresh shares; the choice made (per regime when schedule is not empty);
// the schedule and the closed form per regime, each set with its regime's
// figures and shares (empty for a fixed set alone).
TProject RobustTuningProject(const TRobustTuningSettings& s, const TRobustSet& fixed,
                             const std::vector<TRobustSet>& schedule,
                             const std::vector<TRobustSet>& closed_form, const TProject* from);

} // namespace pitchap::cli
