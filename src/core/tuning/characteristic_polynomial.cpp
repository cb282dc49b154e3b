// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/characteristic_polynomial.h"

namespace pitchap {

TAffineQuartic CharacteristicPolynomialIn(const TDesign& d, TGearRatio g) {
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

} // namespace pitchap
