// SPDX-License-Identifier: GPL-3.0-or-later
// Number text (FloatToStr under a window's number format) as a Qt string,
// for the windows' fields and the charts' labels.
#pragma once

#include "core/text/format_settings.h"
#include "core/text/number_text.h"

#include <QString>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>

namespace pitchap {

inline QString NumberText(double value, const TFormatSettings& format) {
    return QString::fromStdString(FloatToStr(value, format));
}

// The number text a field shows for a value that must read back under
// format to the same bits (StrToFloat): the 15 digits of NumberText where
// they do, else the shortest text that does, with format's decimal
// separator. A finite value only.
inline QString ExactNumberText(double value, const TFormatSettings& format) {
    const std::string general = FloatToStr(value, format);
    if (std::bit_cast<std::uint64_t>(StrToFloat(general, format)) ==
        std::bit_cast<std::uint64_t>(value))
        return QString::fromStdString(general);
    char buffer[32];
    std::string shortest(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    for (char& c : shortest)
        if (c == '.')
            c = format.DecimalSeparator;
    return QString::fromStdString(shortest);
}

} // namespace pitchap
