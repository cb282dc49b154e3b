// SPDX-License-Identifier: GPL-3.0-or-later
// A project: one piece of design work as the user saves and opens it (a
// .pitchap file, project_file.h). The coefficients and the regime they came
// from, the gear ratios in use and which of them are set by hand, the
// requirements, the stored designs, the tuning for all regimes (its regimes,
// and its result and robustness if it ran) and the Monte Carlo settings.
// The windows and pitchap-cli both read and write it.
#pragma once

#include "core/model/design.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/stored_designs.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pitchap {

// What a project file holds that this version of the program does not know
// (keys a newer version added), kept so that a save writes it back. Opaque:
// only the project file's reader makes one, and only its writer reads it.
struct TProjectUnknownKeys;

// The result of the tuning for all regimes, if it ran: the set it found,
// whether it met the requirements, and the robustness check of that set
// (absent when none was made).
struct TProjectRegimeTuningResult {
    TGearRatios ratios; // mu, iv, nu (Tnu is not kept)
    bool meets = false;
    // The largest 5 % settling time over the regimes; absent when some
    // regime does not settle.
    std::optional<double> worst_settling_5_s;
    // The check's settings (threads are not kept) and its result per
    // regime, in the order of the regimes.
    std::optional<TRegimeRobustnessSettings> robustness_settings;
    std::vector<TRegimeRobustness> robustness;
    // A robust tuning's shares on the draws it tuned for, per regime; empty
    // for a nominal one. (robustness is then the check on fresh draws.)
    std::vector<TRegimeRobustness> tuning_robustness;
};

// How the tuning for all regimes tunes: for the nominal aircraft or for the
// share of drawn ones that meet the requirements, one set for all regimes
// or one per regime, and the draws (as TRobustTuningSettings has them).
struct TProjectTuningChoice {
    bool robust = false;
    bool per_regime = false;
    double spread_percent = 20;
    std::uint64_t samples_per_regime = 200; // tuning draws
    std::uint64_t seed = 1;
    std::optional<std::uint64_t> check_seed; // seed + 1 when absent
    std::uint64_t check_samples_per_regime = 1000;
    double required_share_percent = 95;
};

// One regime's set of a schedule (or of the closed form), and how it did.
struct TProjectScheduledSet {
    int regime = 0;
    TGearRatios ratios;                         // mu, iv, nu (Tnu is not kept)
    bool meets = false;                         // nominal requirements and the required fresh share
    std::optional<double> settling_5_s;         // nominal; absent when it does not settle
    std::optional<double> tuning_share_percent; // robust tuning only
    double fresh_share_percent = 0;
};

struct TProjectRegimeTuning {
    std::vector<int> regimes = {0, 1, 2, 3, 4, 5, 6, 7}; // indices into FlightRegimes
    TProjectTuningChoice choice;
    std::optional<TProjectRegimeTuningResult> result;
    // Of a tuning per regime, in the order of the regimes (empty otherwise):
    // the schedule, and each regime's closed-form design checked the same
    // way, for the comparison.
    std::vector<TProjectScheduledSet> schedule;
    std::vector<TProjectScheduledSet> closed_form;
};

// The analysis window's Monte Carlo: its spread, number of samples and seed.
struct TProjectMonteCarlo {
    double spread_percent = 20;
    std::uint64_t samples = 10000;
    std::uint64_t seed = 1;
};

struct TProject {
    TCoefficients coefficients;
    // The flight regime (0 … 7) whose coefficients these are, if one was
    // picked.
    std::optional<int> regime;
    // The gear ratios in use (Tnu is not kept: it follows from iv and nu),
    // and which of mu, iv, nu (indexed by TGearRatio) the user set by hand;
    // the others are the closed-form design's.
    TGearRatios ratios;
    std::array<bool, 3> set_by_hand{};
    // "What if the aircraft differs": the coefficients the tuning window
    // flies the ratios on, where the user moved them away from the Build's;
    // absent while they are the Build's (coefficients).
    std::optional<TCoefficients> tuned_coefficients;
    TDesignRequirements requirements;
    // The project's own: at most TStoredDesigns::Capacity.
    std::vector<TStoredDesign> stored_designs;
    TProjectRegimeTuning regime_tuning;
    TProjectMonteCarlo monte_carlo;

    // Keys of the file this project was read from that the program does not
    // know; null for a project made by the program.
    std::shared_ptr<const TProjectUnknownKeys> unknown_keys;

    bool SetByHand(TGearRatio g) const { return set_by_hand[static_cast<std::size_t>(g)]; }
};

} // namespace pitchap
