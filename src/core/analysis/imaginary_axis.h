// SPDX-License-Identifier: GPL-3.0-or-later
// Polynomials on the imaginary axis s = j*w, kept as polynomials in u = w^2:
// the crossovers of the loop and the peaks of |S| and |T| are the positive
// roots of such polynomials.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <vector>

namespace pitchap {

// A real polynomial at s = j*w: p(j*w) = re(u) + j*w*im(u), where re holds
// the even powers of p and im the odd ones.
struct TAxisParts {
    TPolynomial re, im;
};

TAxisParts OnImaginaryAxis(const TPolynomial& p);

// |p(j*w)|^2 = re(u)^2 + u*im(u)^2, a polynomial in u.
TPolynomial SquaredMagnitude(const TAxisParts& p);

// a + b_factor * b, as long as the longer of the two.
TPolynomial Plus(TPolynomial a, const TPolynomial& b, double b_factor);

// The frequencies w > 0 with q(w^2) = 0 (the roots u > 0 of q that are
// real up to rounding), in no particular order.
std::vector<double> PositiveFrequencyRoots(TPolynomial q);

} // namespace pitchap
