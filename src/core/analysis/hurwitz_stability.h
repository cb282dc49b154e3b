// SPDX-License-Identifier: GPL-3.0-or-later
// The characteristic polynomial of the closed loop,
//   p(s) = s^2*(s^2 + (C1 + C4 + C5)*s + (C1*C4 + C2)) + C3*(s + C4)*(mu*s^2 + iv*s + nu)
//        = s^4 + a3*s^3 + a2*s^2 + a1*s + a0,
// and the Hurwitz test of its stability. It decides from the coefficients
// themselves, so it stays right where an eigenvalue solver's rounding
// could put a pole on either side of the imaginary axis.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <array>

namespace pitchap {

// a0, a1, a2, a3 (the leading coefficient is 1):
//   a3 = (C1 + C4 + C5) + C3*mu
//   a2 = (C1*C4 + C2) + C3*(iv + C4*mu)
//   a1 = C3*(nu + C4*iv)
//   a0 = C3*C4*nu
using TQuartic = std::array<double, 4>;

TQuartic CharacteristicPolynomial(const TDesign& d);

// a3*a2*a1 - a1^2 - a3^2*a0: with every coefficient positive, its sign is
// the sign of the last Hurwitz determinant.
double HurwitzDeterminant(const TQuartic& a);

// Every root in the open left half-plane: a0, a1, a2, a3 and the Hurwitz
// determinant all positive (Lienard-Chipart).
bool HurwitzStable(const TQuartic& a);

// The same test of the design's loop. Where the coefficients or the
// determinant overflow in doubles (ratios near the largest double), it is
// taken in long double, whose range holds them for every finite design, so
// that the verdict stays the one the stability ranges give.
bool HurwitzStable(const TDesign& d);

} // namespace pitchap
