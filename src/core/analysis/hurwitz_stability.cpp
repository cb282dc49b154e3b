// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/hurwitz_stability.h"

#include <cmath>

namespace pitchap {

TQuartic CharacteristicPolynomial(const TDesign& d) {
    return {d.C3 * d.C4 * d.nu, d.C3 * (d.nu + d.C4 * d.iv),
            (d.C1 * d.C4 + d.C2) + d.C3 * (d.iv + d.C4 * d.mu), (d.C1 + d.C4 + d.C5) + d.C3 * d.mu};
}

double HurwitzDeterminant(const TQuartic& a) {
    return a[3] * a[2] * a[1] - a[1] * a[1] - a[3] * a[3] * a[0];
}

bool HurwitzStable(const TQuartic& a) {
    return a[0] > 0.0 && a[1] > 0.0 && a[2] > 0.0 && a[3] > 0.0 && HurwitzDeterminant(a) > 0.0;
}

bool HurwitzStable(const TDesign& d) {
    const TQuartic a = CharacteristicPolynomial(d);
    const double determinant = HurwitzDeterminant(a);
    if (std::isfinite(a[0]) && std::isfinite(a[1]) && std::isfinite(a[2]) && std::isfinite(a[3]) &&
        std::isfinite(determinant))
        return HurwitzStable(a);
    using Wide = long double;
    const Wide C1 = d.C1, C2 = d.C2, C3 = d.C3, C4 = d.C4, C5 = d.C5;
    const Wide mu = d.mu, iv = d.iv, nu = d.nu;
    const Wide a0 = C3 * C4 * nu, a1 = C3 * (nu + C4 * iv),
               a2 = (C1 * C4 + C2) + C3 * (iv + C4 * mu), a3 = (C1 + C4 + C5) + C3 * mu;
    return a0 > 0 && a1 > 0 && a2 > 0 && a3 > 0 && a3 * a2 * a1 - a1 * a1 - a3 * a3 * a0 > 0;
}

} // namespace pitchap
