// SPDX-License-Identifier: GPL-3.0-or-later
// The closed loop of aircraft and autopilot as a linear system: the state
// matrix of the loop and the loop transfer function with the loop broken at
// the elevator.
//
// States x = (wz, x1, alpha, x2): pitch rate, integral of x2, angle of
// attack, pitch-angle deviation from the commanded value. The autopilot
// commands the elevator delta = mu*wz + iv*x2 + nu*x1, which the aircraft
// takes with the gain C3. The simulation integrates exactly this system.
// Its state matrix is in state_matrix.h.
#pragma once

#include "core/model/design.h"

#include <complex>
#include <vector>

namespace pitchap {

// The loop is a TDesign (core/model/design.h): the five coefficients of the
// aircraft and the autopilot's gear ratios mu, iv, nu (Tnu = iv / nu does
// not enter the loop).

// A polynomial in s by its coefficients, lowest power first
// (p(s) = c[0] + c[1]*s + c[2]*s^2 + ...).
using TPolynomial = std::vector<double>;

// L(s) = numerator(s) / denominator(s)
//      = C3*(s + C4)*(mu*s^2 + iv*s + nu) / (s^2*(s^2 + (C1+C4+C5)*s + (C1*C4 + C2))).
// The denominator is monic of degree 4; the numerator has degree 3 (lower
// when mu or C3 is 0). 1 + L(s) = 0 exactly where det(sI - A) = 0.
struct TLoopTransfer {
    TPolynomial numerator;
    TPolynomial denominator;
};

TLoopTransfer LoopTransfer(const TDesign& d);

// Every coefficient of L is a finite number: false where the ratios are so
// large that they overflow, and then L cannot be evaluated anywhere.
bool Evaluable(const TLoopTransfer& L);

// The product of two polynomials (empty when either is).
TPolynomial Multiply(const TPolynomial& a, const TPolynomial& b);

// The value of a polynomial at a complex point.
std::complex<double> Evaluate(const TPolynomial& p, std::complex<double> s);
// p(x) at a real x (Horner's scheme).
double Evaluate(const TPolynomial& p, double x);

// L(j*omega).
std::complex<double> LoopFrequencyResponse(const TLoopTransfer& L, double omega_rad_s);

} // namespace pitchap
