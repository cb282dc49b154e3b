// SPDX-License-Identifier: GPL-3.0-or-later
// Real to text and text to real. Everything here is locale-independent: the
// digits come from std::to_chars / std::from_chars, the separators only from
// the TFormatSettings passed in (the window program calls setlocale, after
// which the C formatting functions would follow the user's locale).
#include "core/text/number_text.h"

#include "core/model/errors.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace pitchap {

namespace {

// ---------------------------------------------------------------------------
// Real to text

constexpr int kRealDigits = 15;  // significant digits of the Real form
constexpr int kSingleDigits = 7; // significant digits of the single-precision form
constexpr int kLowestFixedExponent = -5;

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

constexpr std::array<std::uint64_t, 28> kPow5 = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 5;
    return p;
}();

// |x| rounded to `precision` significant digits: digits d1..dn (d1 != 0) and
// the decimal exponent e, |x| ~ d1.d2...dn * 10^e.
struct RoundedDecimal {
    char digits[24];
    int count;
    int exponent;
};

// When the exact value of v (finite, > 0) lies exactly half-way between two
// numbers of `precision` significant digits, returns the upper one (the
// rounding away from zero); otherwise nothing.
//
// Such a v equals N * 10^k with N an integer of precision + 1 digits ending
// in 5. Write v = m * 2^q with m odd. N is odd, so N * 10^k has the odd part
// N * 5^k (k >= 0) or N / 5^-k (k < 0) and the power of two 2^k: v is such a
// tie exactly when k = q and N = m / 5^q (q >= 0) or N = m * 5^-q (q < 0) is
// an integer of precision + 1 digits whose last digit is 5.
std::optional<RoundedDecimal> ExactTie(double v, int precision) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int q;
    if (biased == 0) {
        q = -1074;
    } else {
        m |= std::uint64_t{1} << 52;
        q = biased - 1075;
    }
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    q += zeros;

    const std::uint64_t lowest = kPow10[precision];
    const std::uint64_t limit = kPow10[precision + 1];
    std::uint64_t n;
    if (q >= 0) {
        if (q >= static_cast<int>(kPow5.size()) || m % kPow5[q] != 0)
            return std::nullopt;
        n = m / kPow5[q];
    } else {
        if (-q >= static_cast<int>(kPow5.size()) || m > (limit - 1) / kPow5[-q])
            return std::nullopt;
        n = m * kPow5[-q];
    }
    if (n < lowest || n >= limit || n % 10 != 5)
        return std::nullopt;

    // N = d1...d(p+1) * 10^k, so v = d1.d2...d(p+1) * 10^(k + p).
    RoundedDecimal r;
    r.exponent = q + precision;
    std::uint64_t up = n / 10 + 1;
    if (up == lowest) { // 99...95 rounds to 10^p
        up /= 10;
        ++r.exponent;
    }
    const auto end = std::to_chars(r.digits, r.digits + sizeof r.digits, up).ptr;
    r.count = static_cast<int>(end - r.digits);
    return r;
}

// |v| (finite, non-zero) rounded to `precision` significant digits, a value
// half-way between two candidates away from zero.
RoundedDecimal RoundSignificant(double v, int precision) {
    v = std::fabs(v);
    if (auto tie = ExactTie(v, precision))
        return *tie;

    // Not a tie, so the correctly rounded digits are the answer whatever
    // rule std::to_chars applies to ties: "d.ddd...de+XX".
    char buf[48];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1).ptr;
    RoundedDecimal r;
    r.count = precision;
    r.digits[0] = buf[0];
    const char* p = buf + 1;
    if (precision > 1) {
        std::memcpy(r.digits + 1, buf + 2, static_cast<std::size_t>(precision - 1));
        p = buf + 1 + precision;
    }
    ++p; // 'e'
    if (*p == '+')
        ++p;
    std::from_chars(p, end, r.exponent);
    return r;
}

// The general form: fixed notation for -5 <= e < precision, else d.dddE<e>;
// trailing zeros of the fraction dropped, no grouping.
std::string GeneralForm(double value, int precision, char separator) {
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    if (value == 0)
        return "0";

    const RoundedDecimal r = RoundSignificant(value, precision);
    int count = r.count;
    while (count > 1 && r.digits[count - 1] == '0')
        --count;
    const int e = r.exponent;

    char out[64];
    char* p = out;
    if (std::signbit(value))
        *p++ = '-';
    if (e >= kLowestFixedExponent && e < precision) {
        if (e >= 0) {
            // e + 1 <= precision digits before the separator, all held in r.
            std::memcpy(p, r.digits, static_cast<std::size_t>(e + 1));
            p += e + 1;
            if (count > e + 1) {
                *p++ = separator;
                std::memcpy(p, r.digits + e + 1, static_cast<std::size_t>(count - e - 1));
                p += count - e - 1;
            }
        } else {
            *p++ = '0';
            *p++ = separator;
            std::memset(p, '0', static_cast<std::size_t>(-e - 1));
            p += -e - 1;
            std::memcpy(p, r.digits, static_cast<std::size_t>(count));
            p += count;
        }
    } else {
        *p++ = r.digits[0];
        if (count > 1) {
            *p++ = separator;
            std::memcpy(p, r.digits + 1, static_cast<std::size_t>(count - 1));
            p += count - 1;
        }
        *p++ = 'E';
        if (e < 0)
            *p++ = '-';
        p = std::to_chars(p, out + sizeof out, e < 0 ? -e : e).ptr;
    }
    return std::string(out, p);
}

// ---------------------------------------------------------------------------
// Text to real

constexpr int kMaxMantissaDigits = 19; // significant digits that count
constexpr std::size_t kMaxTextLength = 255;
// Decimal exponents beyond this give infinity or zero whatever the digits;
// larger written exponents are clamped to it while they are read.
constexpr int kExponentClamp = 100000;

bool EqualsIgnoringCase(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i])
            return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses the trimmed text, with "." as the decimal point, as
//   [+|-] (Inf | Nan | [digits][.[digits]][(E|e)[+|-][digits]])
// where an E must be followed by something. Nothing when the text does not
// match.
std::optional<double> ParseReal(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size())
        return std::nullopt; // empty or a lone sign

    const std::string_view word = s.substr(i);
    if (EqualsIgnoringCase(word, "inf"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (EqualsIgnoringCase(word, "nan"))
        return std::numeric_limits<double>::quiet_NaN();

    // The mantissa: its first 19 significant digits as an integer text, the
    // power of ten that scales it, and the digits beyond the 19th for its
    // rounding (the first of them, and whether any later one is non-zero).
    char kept[kMaxMantissaDigits + 1];
    int kept_count = 0;
    int scale = 0;
    int first_dropped = -1;
    bool nonzero_after_first_dropped = false;
    auto take_digit = [&](char c, bool in_fraction) {
        if (kept_count == 0 && c == '0') {
            if (in_fraction)
                --scale;
        } else if (kept_count < kMaxMantissaDigits) {
            kept[kept_count++] = c;
            if (in_fraction)
                --scale;
        } else {
            if (!in_fraction)
                ++scale;
            if (first_dropped < 0)
                first_dropped = c - '0';
            else if (c != '0')
                nonzero_after_first_dropped = true;
        }
    };
    while (i < s.size() && IsDigit(s[i]))
        take_digit(s[i++], false);
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            take_digit(s[i++], true);
    }

    int exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i == s.size())
            return std::nullopt;
        bool exponent_negative = false;
        if (s[i] == '+' || s[i] == '-') {
            exponent_negative = s[i] == '-';
            ++i;
        }
        while (i < s.size() && IsDigit(s[i])) {
            if (exponent < kExponentClamp)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (exponent > kExponentClamp)
            exponent = kExponentClamp;
        if (exponent_negative)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;

    if (kept_count == 0)
        return negative ? -0.0 : 0.0;

    // Round the 19th digit by the ones beyond it, half-way to even.
    if (first_dropped > 5 || (first_dropped == 5 && (nonzero_after_first_dropped ||
                                                     (kept[kept_count - 1] - '0') % 2 != 0))) {
        int k = kept_count - 1;
        while (k >= 0 && kept[k] == '9')
            kept[k--] = '0';
        if (k >= 0) {
            ++kept[k];
        } else { // 99...9 became 10^19
            kept[0] = '1';
            kept_count = 1;
            scale += kMaxMantissaDigits;
        }
    }

    // "<digits>e<power>", which std::from_chars rounds correctly.
    const int power = scale + exponent;
    char text[kMaxMantissaDigits + 16];
    std::memcpy(text, kept, static_cast<std::size_t>(kept_count));
    char* end = text + kept_count;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, power).ptr;
    double value = 0;
    const auto result = std::from_chars(text, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a Real: infinity above it, zero below it.
        const bool above = power + kept_count - 1 > 0;
        value = above ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

} // namespace

std::string FloatToStr(double value, const TFormatSettings& format) {
    return GeneralForm(value, kRealDigits, format.DecimalSeparator);
}

std::string FloatToStr(float value, const TFormatSettings& format) {
    // A float widens to a double exactly, so its digits are its own.
    return GeneralForm(static_cast<double>(value), kSingleDigits, format.DecimalSeparator);
}

std::string FloatToStr(std::int64_t value, const TFormatSettings& format) {
    // Below 10^15 in magnitude the Real is exact and has at most 15 digits:
    // the general form is the plain decimal integer.
    constexpr auto exact_limit = static_cast<std::int64_t>(kPow10[kRealDigits]);
    if (value > -exact_limit && value < exact_limit) {
        char out[24];
        return std::string(out, std::to_chars(out, out + sizeof out, value).ptr);
    }
    return GeneralForm(static_cast<double>(value), kRealDigits, format.DecimalSeparator);
}

double StrToFloat(std::string_view text, const TFormatSettings& format) {
    const char decimal = format.DecimalSeparator;
    const char thousand = format.ThousandSeparator;
    const auto invalid = [text] {
        return EConvertError("\"" + std::string(text) + "\" is an invalid float");
    };

    // The separator tests look at the text as passed, blanks included.
    if (thousand != decimal && text.find(thousand) != std::string_view::npos)
        throw invalid();
    if (decimal != '.' && text.find('.') != std::string_view::npos)
        throw invalid();

    std::string work(text);
    if (const auto at = work.find(decimal); at != std::string::npos)
        work[at] = '.';

    // Trim control characters and blanks at both ends.
    const auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::string_view rest(work);
    while (!rest.empty() && is_blank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && is_blank(rest.back()))
        rest.remove_suffix(1);
    if (rest.size() > kMaxTextLength)
        throw invalid();

    const auto value = ParseReal(rest);
    if (!value)
        throw invalid();
    return *value;
}

} // namespace pitchap
