// SPDX-License-Identifier: GPL-3.0-or-later
// The number format settings: which characters separate the integer and
// fraction digits and group the digits, as the user's locale gives them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pitchap {

struct TFormatSettings {
    // Written between the integer and fraction digits; the one character
    // accepted for that place in input.
    char DecimalSeparator = '.';
    // Never written; its presence makes an input text invalid.
    char ThousandSeparator = ',';

    friend bool operator==(const TFormatSettings&, const TFormatSettings&) = default;
};

// The settings of the user's locale: on Linux the numeric conventions of the
// locale named by LC_ALL, LC_NUMERIC or LANG. Symbols that are not one ASCII
// character are reduced to one (see ReduceSeparatorSymbol).
TFormatSettings ReadFormatSettings();

// Reduces a locale's separator symbol (UTF-8 text) to one ASCII character:
// empty gives fallback, one ASCII character is kept, a space-like symbol
// (no-break, thin, en, em, narrow no-break space) becomes ' ', another symbol
// becomes a near ASCII character where one exists, else fallback.
char ReduceSeparatorSymbol(std::string_view utf8_symbol, char fallback);

// A locale's symbol, written in the locale's codeset (as nl_langinfo names
// it), as UTF-8 text; nothing when it cannot be converted. ASCII symbols are
// taken as they are.
std::optional<std::string> SymbolToUtf8(std::string_view symbol, const char* codeset);

} // namespace pitchap
