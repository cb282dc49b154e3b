// SPDX-License-Identifier: GPL-3.0-or-later
// Any double bit pattern, under "." and "," settings: FloatToStr writes the
// value rounded to 15 significant digits, and StrToFloat reads that text
// back as exactly the double nearest that 15-digit number.
#include "core/text/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, double x, const std::string& text) {
    std::fprintf(stderr, "property violated: %s for %a (\"%s\")\n", what, x, text.c_str());
    std::abort();
}

// The general form: optional "-", digits with at most one separator, no
// trailing fraction zeros, optional "E", "-", exponent without leading zeros.
bool WellFormed(const std::string& s, char separator) {
    std::size_t i = s.starts_with('-') ? 1 : 0;
    const std::size_t e = s.find('E');
    const std::string mantissa = s.substr(i, e == std::string::npos ? std::string::npos : e - i);
    if (mantissa.empty() ||
        mantissa.find_first_not_of(std::string("0123456789") + separator) != std::string::npos)
        return false;
    const std::size_t sep = mantissa.find(separator);
    if (sep != std::string::npos &&
        (sep == 0 || sep + 1 == mantissa.size() || mantissa.back() == '0' ||
         mantissa.find(separator, sep + 1) != std::string::npos))
        return false;
    if (e != std::string::npos) {
        std::string exponent = s.substr(e + 1);
        if (exponent.starts_with('-'))
            exponent.erase(0, 1);
        if (exponent.empty() || exponent[0] == '0' ||
            exponent.find_first_not_of("0123456789") != std::string::npos)
            return false;
    }
    return true;
}

void Check(double x, const pitchap::TFormatSettings& format) {
    const std::string text = pitchap::FloatToStr(x, format);
    const double back = pitchap::StrToFloat(text, format);
    if (std::isnan(x)) {
        if (text != "Nan" || !std::isnan(back))
            Fail("NaN", x, text);
        return;
    }
    if (std::isinf(x)) {
        if (text != (x > 0 ? "+Inf" : "-Inf") || back != x)
            Fail("infinity", x, text);
        return;
    }
    if (x == 0) {
        if (text != "0" || back != 0)
            Fail("zero", x, text);
        return;
    }
    if (!WellFormed(text, format.DecimalSeparator))
        Fail("malformed text", x, text);
    // At most 15 significant digits.
    std::string digits;
    for (char c : text.substr(0, text.find('E')))
        if (c >= '0' && c <= '9')
            digits += c;
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.size() > 15)
        Fail("more than 15 significant digits", x, text);
    if (std::signbit(back) != std::signbit(x))
        Fail("sign lost", x, text);
    // Reading back is correctly rounded: the same as std::from_chars, which
    // reports a magnitude beyond the Real range (the 15-digit text of the
    // largest doubles) as out of range: that reads as infinity.
    std::string plain = text;
    for (char& c : plain)
        if (c == format.DecimalSeparator)
            c = '.';
    double reference = 0;
    const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), reference);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (!std::isinf(back) || std::fabs(x) < 1e308)
            Fail("out of range but not infinite", x, text);
        return;
    }
    if (std::bit_cast<std::uint64_t>(reference) != std::bit_cast<std::uint64_t>(back))
        Fail("StrToFloat differs from std::from_chars", x, text);
    // Within half a unit of the 15th digit of x (and half a spacing of the doubles).
    char exact[40];
    *std::to_chars(exact, exact + sizeof exact - 1, std::fabs(x), std::chars_format::scientific, 14)
         .ptr = '\0';
    const int e10 = std::atoi(std::strchr(exact, 'e') + 1);
    const double unit = std::pow(10.0, e10 - 14);
    const double tolerance = 0.5000001 * unit + std::fabs(x) * 2.3e-16 + 5e-324;
    if (std::isfinite(unit) && std::fabs(std::fabs(back) - std::fabs(x)) > tolerance)
        Fail("not x rounded to 15 digits", x, text);
    // Formatting the read-back value gives the same text.
    if (pitchap::FloatToStr(back, format) != text)
        Fail("text not stable", x, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double))
        return 0;
    std::uint64_t bits;
    std::memcpy(&bits, data, sizeof bits);
    const double x = std::bit_cast<double>(bits);
    Check(x, {'.', ','});
    Check(x, {',', ' '});
    return 0;
}
