// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/hand_set_design.h"

#include "core/model/checked_arithmetic.h"
#include "core/model/gear_ratios.h"

namespace pitchap {

TTunedDesign WithHandSetRatios(const TCoefficients& C, const TGearRatios& designed,
                               const THandSetRatios& set) {
    const auto [mu, iv, nu, Tnu] = designed;
    TTunedDesign t;
    t.designed = designed;
    t.loop = {C, {set.mu.value_or(mu), set.iv.value_or(iv), set.nu.value_or(nu)}};
    t.Tnu = set.iv || set.nu ? t.loop.iv / t.loop.nu : Tnu;
    return t;
}

double CheckedTnu(const TTunedDesign& t, const THandSetRatios& set) {
    return set.iv || set.nu ? checked::Div(t.loop.iv, t.loop.nu) : t.Tnu;
}

TTunedDesign DesignWithHandSetRatios(const TCoefficients& C, const THandSetRatios& set) {
    return WithHandSetRatios(C, DesignGearRatios(C), set);
}

} // namespace pitchap
