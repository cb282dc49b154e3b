// SPDX-License-Identifier: GPL-3.0-or-later
// The three arithmetic errors of one IEEE operation, and what passes silently.
#include "core/model/checked_arithmetic.h"
#include "core/model/errors.h"
#include "reference_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pitchap {
namespace {

using Op = double (*)(double, double);
// Edge operands for the table: infinities, NaNs, and the largest and smallest normal doubles.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMin = std::numeric_limits<double>::min(); // smallest normal
// Of all the NaN operands, only this one raises Invalid; the quiet ones pass through as values.
const double kSignalingNaN = std::numeric_limits<double>::signaling_NaN();

// Value means the operation returned; each other outcome names the exception that was caught.
enum class Outcome { Value, Invalid, ZeroDivide, Overflow };

// Maps each of the three errors to its outcome with a value of 0, so rows compare by kind; any
// other exception propagates and fails the test.
std::pair<Outcome, double> Apply(Op op, double a, double b) {
    try {
        return {Outcome::Value, op(a, b)};
    } catch (const EInvalidOp&) {
        return {Outcome::Invalid, 0};
    } catch (const EZeroDivide&) {
        return {Outcome::ZeroDivide, 0};
    } catch (const EOverflow&) {
        return {Outcome::Overflow, 0};
    }
}

TEST(CheckedArithmetic, ErrorsAriseExactlyWhereATrappingUnitWouldRaiseThem) {
    using checked::Add, checked::Sub, checked::Mul, checked::Div;
    struct Row {
        const char* what;
        Op op;
        double a, b;
        Outcome outcome;
        double value; // when the outcome is a value
    };
    // Underflow never raises: kMin*0.5 keeps the subnormal kMin/2 and kMin*kMin rounds to 0.
    // Division by zero is ZeroDivide only for a finite nonzero dividend; 0/0 is Invalid, and inf/0
    // passes as inf.
    const Row rows[] = {
        {"1 + 2", Add, 1, 2, Outcome::Value, 3},
        {"max + max", Add, kMax, kMax, Outcome::Overflow, 0},
        {"inf + 1 passes", Add, kInf, 1, Outcome::Value, kInf},
        {"inf - inf", Sub, kInf, kInf, Outcome::Invalid, 0},
        {"-max - max", Sub, -kMax, kMax, Outcome::Overflow, 0},
        {"max * 2", Mul, kMax, 2, Outcome::Overflow, 0},
        {"0 * inf", Mul, 0, kInf, Outcome::Invalid, 0},
        {"underflow to a subnormal is kept", Mul, kMin, 0.5, Outcome::Value, kMin / 2},
        {"underflow to zero is silent", Mul, kMin, kMin, Outcome::Value, 0},
        {"quiet NaN passes", Mul, kNaN, 2, Outcome::Value, kNaN},
        {"quiet NaN * inf passes", Mul, kNaN, kInf, Outcome::Value, kNaN},
        {"signaling NaN", Add, kSignalingNaN, 1, Outcome::Invalid, 0},
        {"1 / 0", Div, 1, 0, Outcome::ZeroDivide, 0},
        {"-1 / -0", Div, -1, -0.0, Outcome::ZeroDivide, 0},
        {"0 / 0", Div, 0, 0, Outcome::Invalid, 0},
        {"inf / 0 passes", Div, kInf, 0, Outcome::Value, kInf},
        {"inf / inf", Div, kInf, kInf, Outcome::Invalid, 0},
        {"NaN / 0 passes", Div, kNaN, 0, Outcome::Value, kNaN},
        {"max / 0.5", Div, kMax, 0.5, Outcome::Overflow, 0},
        {"1 / inf", Div, 1, kInf, Outcome::Value, 0},
        {"subnormal divisor", Div, 1, 5e-324, Outcome::Overflow, 0},
    };
    for (const Row& row : rows) {
        const auto [outcome, value] = Apply(row.op, row.a, row.b);
        EXPECT_EQ(outcome, row.outcome) << row.what;
        // Values are compared only when both sides are values, and with SameDouble rather than ==,
        // under which the NaN rows could never match.
        if (outcome == Outcome::Value && row.outcome == Outcome::Value) {
            EXPECT_TRUE(testing::SameDouble(value, row.value)) << row.what;
        }
    }
}

// Only a negative nonzero operand, -inf included, raises; -0.0 gives -0.0, NaN passes through, and
// inf stays inf.
TEST(CheckedArithmetic, SquareRootOfANegativeNumberIsInvalid) {
    EXPECT_THROW(checked::Sqrt(-1e-300), EInvalidOp);
    EXPECT_THROW(checked::Sqrt(-kInf), EInvalidOp);
    EXPECT_TRUE(testing::SameDouble(checked::Sqrt(-0.0), -0.0));
    EXPECT_TRUE(std::isnan(checked::Sqrt(kNaN)));
    EXPECT_EQ(checked::Sqrt(kInf), kInf);
    EXPECT_EQ(checked::Sqrt(6.25), 2.5);
}

} // namespace
} // namespace pitchap
