// SPDX-License-Identifier: GPL-3.0-or-later
// JSON text as the project file writes it: 2-space indentation, one member
// or element per line, numbers as the shortest text that reads back to the
// same double (std::to_chars: never the locale's decimal separator), strings
// with their UTF-8 kept and only what JSON requires escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pitchap {

// The shortest text that reads back to x, always with '.'; x must be
// finite. Negative zero is "-0.0": "-0" would read back as the integer 0.
std::string JsonDoubleText(double x);

std::string JsonIntegerText(std::int64_t x);
std::string JsonIntegerText(std::uint64_t x);

// The string in double quotes: '"', '\\' and the control characters
// (U+0000 … U+001F, U+007F) escaped, every other byte as it is.
std::string JsonStringText(std::string_view s);

// Builds a document member by member. Inside an object, Key comes before
// each value or Open; inside an array, values and Opens follow each other.
class TJsonText {
public:
    void Key(std::string_view key);
    // A value's JSON text as it is (a number, a quoted string, null, true,
    // or a short array on one line).
    void Value(std::string_view json);
    // '{' or '['.
    void Open(char bracket);
    void Close();
    // The document, ending in a line break.
    std::string Take();

private:
    void NewMember();

    struct TLevel {
        char close;
        bool empty;
    };
    std::vector<TLevel> levels_;
    std::string text_;
    bool after_key_ = false;
};

} // namespace pitchap
