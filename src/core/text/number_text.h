// SPDX-License-Identifier: GPL-3.0-or-later
// Real to text and text to real, under the number format settings the caller
// passes (the locale's, as ReadFormatSettings gives them, in the programs).
#pragma once

#include "core/text/format_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pitchap {

// General form with 15 significant digits: "0.762", "1E15", "-7.25E20",
// "Nan", "+Inf", "-Inf"; both zeros give "0". Never fails.
std::string FloatToStr(double value, const TFormatSettings& format);

// Single-precision form (7 significant digits).
std::string FloatToStr(float value, const TFormatSettings& format);

// A 64-bit integer, converted to a Real and written in the general form.
std::string FloatToStr(std::int64_t value, const TFormatSettings& format);

// Reads a number text; raises EConvertError ("\"<text>\" is an invalid float")
// when the text is not a number under the given settings.
double StrToFloat(std::string_view text, const TFormatSettings& format);

} // namespace pitchap
