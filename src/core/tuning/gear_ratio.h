// SPDX-License-Identifier: GPL-3.0-or-later
// One of the three gear ratios that enter the loop, by name: the gain on the
// pitch rate (mu), on the pitch-angle deviation (iv), on its integral (nu).
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <array>
#include <optional>
#include <string_view>

namespace pitchap {

enum class TGearRatio { Mu, Iv, Nu };

inline constexpr std::array<TGearRatio, 3> AllGearRatios = {TGearRatio::Mu, TGearRatio::Iv,
                                                            TGearRatio::Nu};

// "mu", "iv", "nu".
constexpr std::string_view GearRatioName(TGearRatio g) {
    return g == TGearRatio::Mu ? "mu" : g == TGearRatio::Iv ? "iv" : "nu";
}

// The ratio of that name, or nullopt for any other text.
constexpr std::optional<TGearRatio> GearRatioNamed(std::string_view name) {
    for (TGearRatio g : AllGearRatios)
        if (GearRatioName(g) == name)
            return g;
    return std::nullopt;
}

inline double& GearRatioOf(TDesign& d, TGearRatio g) {
    return g == TGearRatio::Mu ? d.mu : g == TGearRatio::Iv ? d.iv : d.nu;
}

inline double GearRatioOf(const TDesign& d, TGearRatio g) {
    return g == TGearRatio::Mu ? d.mu : g == TGearRatio::Iv ? d.iv : d.nu;
}

// The design with one ratio set to value, the others as they are.
inline TDesign WithGearRatio(TDesign d, TGearRatio g, double value) {
    GearRatioOf(d, g) = value;
    return d;
}

} // namespace pitchap
