// SPDX-License-Identifier: GPL-3.0-or-later
// IEEE double operations that raise the three arithmetic errors at the
// operation that causes them, as a trapping floating-point unit would:
//   invalid operation  - a NaN made from non-NaN operands (0/0, inf-inf,
//                        0*inf, sqrt of a negative number) or a signaling
//                        NaN operand;
//   division by zero   - a finite nonzero number divided by zero;
//   overflow           - an infinite result from finite operands.
// Quiet NaN operands pass into the result silently; inexact results and
// underflow (subnormals are kept) are no error.
//
// The normal path costs one finiteness test of the result; the reasons are
// worked out only when the result is not finite.
#pragma once

#include <cmath>

namespace pitchap::checked {

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Decides what a non-finite result of a binary operation means: returns it
// when it may pass, raises otherwise.
double ClassifyNonFinite(double result, double a, double b);

inline double Add(double a, double b) {
    const double r = a + b;
    if (!std::isfinite(r)) [[unlikely]]
        return ClassifyNonFinite(r, a, b);
    return r;
}

inline double Sub(double a, double b) {
    const double r = a - b;
    if (!std::isfinite(r)) [[unlikely]]
        return ClassifyNonFinite(r, a, b);
    return r;
}

inline double Mul(double a, double b) {
    const double r = a * b;
    if (!std::isfinite(r)) [[unlikely]]
        return ClassifyNonFinite(r, a, b);
    return r;
}

double DivSlow(double a, double b);

inline double Div(double a, double b) {
    if (b == 0.0 || !std::isfinite(a) || !std::isfinite(b)) [[unlikely]]
        return DivSlow(a, b);
    const double r = a / b;
    if (!std::isfinite(r)) [[unlikely]]
        RaiseOverflow();
    return r;
}

double Sqrt(double x);

// True for a signaling NaN (quiet bit clear).
bool IsSignalingNaN(double x);

} // namespace pitchap::checked
