// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/gear_ratios.h"

#include "core/model/checked_arithmetic.h"

#include <cmath>

namespace pitchap {

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Sqrt;
using checked::Sub;

void DesignGearRatiosInto(const TCoefficients& c, TGearRatios& ratios) {
    // Every operation is one checked IEEE operation, left operand first, so
    // that an error arises at the same operation as in the formulas as written.
    const double C1 = c.C1;
    const double C2 = c.C2;
    const double C3 = c.C3;
    const double C4 = c.C4;
    const double C5 = c.C5;

    // Model check: D = (C1 * C4) + C2 must be positive; a NaN goes on.
    const double D = Add(Mul(C1, C4), C2);
    if (D < 0.0)
        checked::RaiseInvalidOp();
    if (D == 0.0)
        checked::RaiseZeroDivide();

    // Time constant of the model: Tv = 1 / C4.
    const double Tv = Div(1.0, C4);

    // Gain of the model: Kcc = (C3 * C4) / ((C1 * C4) + C2).
    const double kcc_num = Mul(C3, C4);
    const double kcc_den = Add(Mul(C1, C4), C2);
    const double Kcc = Div(kcc_num, kcc_den);

    // a of mu^2 + a*mu + b = 0: Ash = (((C1 + C5) - C4) * 2) / C3.
    const double Ash = Div(Mul(Sub(Add(C1, C5), C4), 2.0), C3);

    // b: Bsh = ((S * S) - (((C1 * C4) + C2) * 4)) / (C3 * C3), S = (C1 + C4) + C5.
    const double S = Add(Add(C1, C4), C5);
    const double s_squared = Mul(S, S);
    const double four_d = Mul(Add(Mul(C1, C4), C2), 4.0);
    const double bsh_num = Sub(s_squared, four_d);
    const double c3_squared = Mul(C3, C3);
    const double Bsh = Div(bsh_num, c3_squared);

    // mu = |sqrt(((Ash * Ash) * 0.25) - Bsh) + ((-Ash) * 0.5)|: the root with
    // the plus sign, made non-negative.
    const double root = Sqrt(Sub(Mul(Mul(Ash, Ash), 0.25), Bsh));
    const double half_a = Mul(-Ash, 0.5);
    ratios.mu = std::fabs(Add(root, half_a));

    // Gain with the pitch-rate loop closed: Kcsh = Kcc / ((mu * Kcc) + 1).
    const double Kcsh = Div(Kcc, Add(Mul(ratios.mu, Kcc), 1.0));

    // Loop check: (mu * Kcc) + 1 must not be negative.
    if (Add(Mul(ratios.mu, Kcc), 1.0) < 0.0)
        checked::RaiseInvalidOp();

    // iv = 1 / (Kcsh * Tv); nu = 0.09 / ((Kcsh * Tv) * Tv); Tnu = iv / nu.
    ratios.iv = Div(1.0, Mul(Kcsh, Tv));
    ratios.nu = Div(0.09, Mul(Mul(Kcsh, Tv), Tv));
    ratios.Tnu = Div(ratios.iv, ratios.nu);
}

TGearRatios DesignGearRatios(const TCoefficients& c) {
    TGearRatios ratios;
    DesignGearRatiosInto(c, ratios);
    return ratios;
}

TDesign DesignFor(const TCoefficients& c) {
    return TDesign{c, DesignGearRatios(c)};
}

} // namespace pitchap
