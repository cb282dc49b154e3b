// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/characteristic_polynomial.h"

namespace pitchap {

TQuartic CharacteristicPolynomial(const TLoopDesign& d) {
    return {d.C3 * d.C4 * d.nu, d.C3 * (d.nu + d.C4 * d.iv),
            (d.C1 * d.C4 + d.C2) + d.C3 * (d.iv + d.C4 * d.mu), (d.C1 + d.C4 + d.C5) + d.C3 * d.mu};
}

TAffineQuartic CharacteristicPolynomialIn(const TLoopDesign& d, TGearRatio g) {
    TAffineQuartic p;
    p.at_zero = CharacteristicPolynomial(WithGearRatio(d, g, 0.0));
    // The derivatives of the coefficients in mu, iv, nu.
    switch (g) {
    case TGearRatio::Mu:
        p.slope = {0.0, 0.0, d.C3 * d.C4, d.C3};
        break;
    case TGearRatio::Iv:
        p.slope = {0.0, d.C3 * d.C4, d.C3, 0.0};
        break;
    case TGearRatio::Nu:
        p.slope = {d.C3 * d.C4, d.C3, 0.0, 0.0};
        break;
    }
    return p;
}

double HurwitzDeterminant(const TQuartic& a) {
    return a[3] * a[2] * a[1] - a[1] * a[1] - a[3] * a[3] * a[0];
}

bool HurwitzStable(const TQuartic& a) {
    return a[0] > 0.0 && a[1] > 0.0 && a[2] > 0.0 && a[3] > 0.0 && HurwitzDeterminant(a) > 0.0;
}

} // namespace pitchap
