// SPDX-License-Identifier: GPL-3.0-or-later
// The error kinds that the core raises. Front ends turn them into messages:
// the window into its error report, the command-line tool into stderr lines.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace pitchap {

// Base of every error the core raises. Message() is the exact text shown to
// the user; what() is the same text up to its first NUL character, if any
// (a quoted field text may hold one).
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}
    const std::string& Message() const noexcept { return *message_; }

private:
    std::shared_ptr<const std::string> message_; // shared: copying an error never throws
};

// A text that is not a number: "\"<text>\" is an invalid float".
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The kind of an arithmetic error; None for a run without one.
enum class TMathError : std::uint8_t { None, InvalidOp, ZeroDivide, Overflow };

// The message of an error kind, as its exception carries it ("" for None).
const char* MathErrorMessage(TMathError kind);

// The three arithmetic errors, each carrying its kind.
class EMathError : public Exception {
public:
    explicit EMathError(TMathError kind) : Exception(MathErrorMessage(kind)), kind_(kind) {}
    TMathError Kind() const noexcept { return kind_; }

private:
    TMathError kind_;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(TMathError::InvalidOp) {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(TMathError::ZeroDivide) {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(TMathError::Overflow) {}
};

// A failed step of writing an output file, with its numeric code (whose
// message the window shows) and, where the operating system reported it,
// its error number: the cause that a front end may add to the message.
class EInOutError : public Exception {
public:
    explicit EInOutError(int code, int system_error = 0);
    int ErrorCode() const noexcept { return code_; }
    // The errno value behind the error, or 0 when there is none.
    int SystemError() const noexcept { return system_error_; }

private:
    int code_;
    int system_error_;
};

// The message that belongs to an input/output error code ("Disk Full" for
// 101, "Unknown Run-Time error : 150" for a code without a text of its own).
std::string InOutErrorMessage(int code);

} // namespace pitchap
