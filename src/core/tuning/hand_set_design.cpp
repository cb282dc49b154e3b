// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/hand_set_design.h"

#include "core/model/checked_arithmetic.h"
#include "core/model/gear_ratio_design.h"

namespace pitchap {

TTunedDesign WithHandSetRatios(const double (&C)[5], double mu, double iv, double nu, double Tnu,
                               const THandSetRatios& set) {
    TTunedDesign t;
    t.designed_mu = mu, t.designed_iv = iv, t.designed_nu = nu, t.designed_Tnu = Tnu;
    t.loop = {C[0],
              C[1],
              C[2],
              C[3],
              C[4],
              set.mu.value_or(mu),
              set.iv.value_or(iv),
              set.nu.value_or(nu)};
    t.Tnu = set.iv || set.nu ? t.loop.iv / t.loop.nu : Tnu;
    return t;
}

double CheckedTnu(const TTunedDesign& t, const THandSetRatios& set) {
    return set.iv || set.nu ? checked::Div(t.loop.iv, t.loop.nu) : t.Tnu;
}

TTunedDesign DesignWithHandSetRatios(const double (&C)[5], const THandSetRatios& set) {
    double c[5] = {C[0], C[1], C[2], C[3], C[4]};
    double mu = 0, iv = 0, nu = 0, Tnu = 0;
    TController().CalcParam(c[0], c[1], c[2], c[3], c[4], mu, iv, nu, Tnu);
    return WithHandSetRatios(C, mu, iv, nu, Tnu, set);
}

} // namespace pitchap
