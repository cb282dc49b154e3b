// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/checked_arithmetic.h"

#include "core/model/errors.h"

#include <bit>
#include <cstdint>

namespace pitchap::checked {

void RaiseInvalidOp() {
    throw EInvalidOp();
}
void RaiseZeroDivide() {
    throw EZeroDivide();
}
void RaiseOverflow() {
    throw EOverflow();
}

bool IsSignalingNaN(double x) {
    if (!std::isnan(x))
        return false;
    // Bit 51 is the top mantissa bit of a double; a NaN with it clear counts as signaling,
    // whatever its lower bits hold.
    constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 51;
    return (std::bit_cast<std::uint64_t>(x) & quiet_bit) == 0;
}

double ClassifyNonFinite(double result, double a, double b) {
    if (IsSignalingNaN(a) || IsSignalingNaN(b))
        RaiseInvalidOp();
    // A NaN result passes only when an operand was already a quiet NaN; inf - inf makes a new NaN
    // and raises.
    if (std::isnan(result)) {
        if (std::isnan(a) || std::isnan(b))
            return result;
        RaiseInvalidOp();
    }
    // An infinite result: an error only when both operands were finite.
    if (std::isfinite(a) && std::isfinite(b))
        RaiseOverflow();
    return result;
}

double DivSlow(double a, double b) {
    if (IsSignalingNaN(a) || IsSignalingNaN(b))
        RaiseInvalidOp();
    if (std::isnan(a) || std::isnan(b))
        return a / b;
    // Zero divisor: 0/0 is invalid, 5/0 divides by zero, inf/0 returns inf.
    if (b == 0.0) {
        if (a == 0.0)
            RaiseInvalidOp();
        if (std::isfinite(a))
            RaiseZeroDivide();
        return a / b; // infinity divided by zero is infinity, no error
    }
    const double r = a / b;
    if (std::isnan(r))
        RaiseInvalidOp(); // inf / inf
    // Finite operands giving inf, such as 1e300 / 1e-300, overflow; inf / 2 gives inf without an
    // error.
    if (std::isinf(r) && std::isfinite(a))
        RaiseOverflow();
    return r;
}

double Sqrt(double x) {
    if (IsSignalingNaN(x))
        RaiseInvalidOp();
    if (x < 0.0)
        RaiseInvalidOp(); // -0 is not below zero: sqrt(-0) = -0
    return std::sqrt(x);
}

} // namespace pitchap::checked
