// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/hand_set_design.h"

#include "core/model/checked_arithmetic.h"
#include "core/model/errors.h"
#include "core/model/gear_ratios.h"

namespace pitchap {

TTunedDesign WithHandSetRatios(const TCoefficients& C, const TGearRatios& designed,
                               const THandSetRatios& set) {
    // Tnu is taken too, because it is kept when neither iv nor nu is hand-set.
    const auto [mu, iv, nu, Tnu] = designed;
    TTunedDesign t;
    t.designed = designed;
    t.loop = {C, {set.mu.value_or(mu), set.iv.value_or(iv), set.nu.value_or(nu)}};
    // mu does not enter Tnu, so hand-setting mu alone keeps the designer's Tnu. Otherwise the
    // plain quotient is used, which gives inf or NaN for nu = 0 instead of raising.
    t.Tnu = set.iv || set.nu ? t.loop.iv / t.loop.nu : Tnu;
    return t;
}

double CheckedTnu(const TTunedDesign& t, const THandSetRatios& set) {
    return set.iv || set.nu ? checked::Div(t.loop.iv, t.loop.nu) : t.Tnu;
}

TTunedDesign DesignWithHandSetRatios(const TCoefficients& C, const THandSetRatios& set) {
    return WithHandSetRatios(C, DesignGearRatios(C), set);
}

double DesignedTnu(const TDesign& built) {
    try {
        // An empty set leaves the designer's ratios as they are. If the designer raises, the
        // Build's own iv / nu stands in.
        return DesignWithHandSetRatios(built, {}).Tnu;
    } catch (const Exception&) {
        return built.iv / built.nu;
    }
}

TTunedDesign TunedFromBuild(const TDesign& built, double designed_Tnu, const TDesign& used) {
    // The comparison is exact, so any moved coefficient or changed iv or nu counts as a change. mu
    // is left out because Tnu does not depend on it.
    const bool as_built = used.C1 == built.C1 && used.C2 == built.C2 && used.C3 == built.C3 &&
                          used.C4 == built.C4 && used.C5 == built.C5 && used.iv == built.iv &&
                          used.nu == built.nu;
    TTunedDesign t;
    t.loop = used;
    t.Tnu = as_built ? designed_Tnu : used.iv / used.nu;
    // designed records the Build's ratios together with designed_Tnu, whatever is used.
    t.designed = TGearRatios{built.mu, built.iv, built.nu, designed_Tnu};
    return t;
}

} // namespace pitchap
