// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/errors.h"

#include <charconv>

namespace pitchap {

const char* MathErrorMessage(TMathError kind) {
    switch (kind) {
    case TMathError::InvalidOp:
        return "Invalid floating point operation";
    case TMathError::ZeroDivide:
        return "Floating point division by zero";
    case TMathError::Overflow:
        return "Floating point overflow";
    case TMathError::None:
        break;
    }
    // None, and any value outside the enum, fall through to the empty message.
    return "";
}

std::string InOutErrorMessage(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "Access denied";
    case 6:
        return "Invalid file handle";
    case 15:
        return "Invalid drive specified";
    case 101:
        return "Disk Full";
    default:
        break;
    }
    // "%3.3d": at least three digits, zeros in front.
    char digits[16];
    // Sixteen characters hold a sign and the ten digits of a 32-bit int, so to_chars has room
    // here.
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    std::string text(digits, end);
    const bool negative = code < 0;
    const std::size_t width = text.size() - (negative ? 1 : 0);
    // Pads the digits after any minus sign: 7 becomes 007, -7 becomes -007, and 1234 stays as it
    // is.
    if (width < 3)
        text.insert(negative ? 1 : 0, std::string(3 - width, '0'));
    return "Unknown Run-Time error : " + text;
}

// The message is fixed from the code at construction; system_error is only carried along for a
// front end to add.
EInOutError::EInOutError(int code, int system_error)
    : Exception(InOutErrorMessage(code)), code_(code), system_error_(system_error) {}

} // namespace pitchap
