// SPDX-License-Identifier: GPL-3.0-or-later
// The complex roots of a real polynomial, as the eigenvalues of its companion
// matrix.
#pragma once

#include "core/analysis/closed_loop_model.h"

#include <complex>
#include <vector>

namespace pitchap {

// The roots of q, in the solver's order. q has degree 1 or more and a
// nonzero leading coefficient. A coefficient that is not finite gives
// roots that are all NaN. Its one place keeps the solver, whose
// instantiation is the costliest to compile in the core, in one file.
std::vector<std::complex<double>> PolynomialRoots(const TPolynomial& q);

} // namespace pitchap
