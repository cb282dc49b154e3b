// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/hurwitz_stability.h"

namespace pitchap {

TQuartic CharacteristicPolynomial(const TLoopDesign& d) {
    return {d.C3 * d.C4 * d.nu, d.C3 * (d.nu + d.C4 * d.iv),
            (d.C1 * d.C4 + d.C2) + d.C3 * (d.iv + d.C4 * d.mu), (d.C1 + d.C4 + d.C5) + d.C3 * d.mu};
}

double HurwitzDeterminant(const TQuartic& a) {
    return a[3] * a[2] * a[1] - a[1] * a[1] - a[3] * a[3] * a[0];
}

bool HurwitzStable(const TQuartic& a) {
    return a[0] > 0.0 && a[1] > 0.0 && a[2] > 0.0 && a[3] > 0.0 && HurwitzDeterminant(a) > 0.0;
}

} // namespace pitchap
