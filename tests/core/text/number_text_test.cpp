// SPDX-License-Identifier: GPL-3.0-or-later
// Real to text and text to real: every row of the reference tables, then the
// cases the tables leave out (exact ties, the single-precision and integer
// forms, NUL bytes, huge exponents, reading back what was written).
#include "core/model/errors.h"
#include "core/text/number_text.h"
#include "reference_data.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace pitchap {
namespace {

using namespace std::string_literals;
using testing::ParseDouble;
using testing::SameDouble;

constexpr TFormatSettings kDot{'.', ','};
constexpr TFormatSettings kComma{',', ' '};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The error message of StrToFloat, or nothing when it returns.
std::optional<std::string> ConversionError(std::string_view text, const TFormatSettings& format) {
    try {
        StrToFloat(text, format);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// FloatToStr against the reference table

struct FormatCase {
    std::string value_text;
    std::string with_dot;
    std::string with_comma;
    std::string name; // the value
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.value_text << " -> " << c.with_dot << " / " << c.with_comma;
}

std::vector<FormatCase> LoadFormatCases() {
    std::vector<FormatCase> cases;
    for (const auto& row : testing::ReadTable("float_to_str.tsv"))
        cases.push_back({row.at(0), row.at(1), row.at(2), testing::CaseName(row.at(0))});
    testing::MakeNamesUnique(cases);
    return cases;
}

class FloatToStrReference : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrReference, WritesTheReferenceTextWithEitherSeparator) {
    const FormatCase& c = GetParam();
    const double value = ParseDouble(c.value_text);
    EXPECT_EQ(FloatToStr(value, kDot), c.with_dot);
    EXPECT_EQ(FloatToStr(value, kComma), c.with_comma);
}

INSTANTIATE_TEST_SUITE_P(ReferenceTable, FloatToStrReference,
                         ::testing::ValuesIn(LoadFormatCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// StrToFloat against the reference table

struct ReadCase {
    TFormatSettings format;
    std::string text;
    std::optional<std::string> error; // the message, or nothing for a value
    std::string value_text;
    std::string line;
    std::string name; // the separators, the text and ok or fails
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.line;
}

std::string Unescape(const std::string& escaped) {
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\' || i + 1 == escaped.size()) {
            out += escaped[i];
            continue;
        }
        switch (escaped[++i]) {
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '0':
            out += '\0';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            throw std::runtime_error("unknown escape in " + escaped);
        }
    }
    return out;
}

// A separator in a test name: "point", "comma", "space", else its own name.
std::string SeparatorName(char separator) {
    switch (separator) {
    case '.':
        return "point";
    case ',':
        return "comma";
    case ' ':
        return "space";
    default:
        return testing::CaseName(std::string(1, separator));
    }
}

std::vector<ReadCase> LoadReadCases() {
    std::vector<ReadCase> cases;
    for (const auto& row : testing::ReadTable("str_to_float.tsv")) {
        ReadCase c;
        if (row.at(0).size() != 1 || row.at(1).size() != 1)
            throw std::runtime_error("separator is not one character");
        c.format = {row[0][0], row[1][0]};
        c.text = Unescape(row.at(2));
        const std::string& result = row.at(3);
        if (result.starts_with("ERROR "))
            c.error = result.substr(6);
        else
            c.value_text = result;
        c.line = "'" + row[0] + "' '" + row[1] + "' [" + row[2] + "] -> " + result;
        c.name = SeparatorName(c.format.DecimalSeparator) + "_" +
                 SeparatorName(c.format.ThousandSeparator) + "_" + testing::CaseName(row[2]) +
                 (c.error ? "_fails" : "_ok");
        cases.push_back(c);
    }
    testing::MakeNamesUnique(cases);
    return cases;
}

class StrToFloatReference : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StrToFloatReference, ReadsTheReferenceValueOrRaisesTheReferenceError) {
    const ReadCase& c = GetParam();
    if (c.error) {
        EXPECT_EQ(ConversionError(c.text, c.format), c.error);
    } else {
        const double expected = ParseDouble(c.value_text);
        const double got = StrToFloat(c.text, c.format);
        EXPECT_TRUE(SameDouble(got, expected));
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceTable, StrToFloatReference, ::testing::ValuesIn(LoadReadCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// FloatToStr beyond the table

// Values whose exact expansion stops at a 5 just after the last written
// digit: they round away from zero, where round-half-even would go down.
TEST(FloatToStr, ExactTieRoundsAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100000000000000.5, "100000000000001"},
        {-100000000000000.5, "-100000000000001"},
        {0x1p-22, "2.38418579101563E-7"}, // 2.384185791015625E-7
        {-0x1p-22, "-2.38418579101563E-7"},
        {1000000000000025.0, "1.00000000000003E15"},
        {10000000000000250.0, "1.00000000000003E16"}, // 1000000000000025 * 10
        {6557.0 / 65536.0, "0.100051879882813"},      // 0.1000518798828125
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value, kDot), c.text) << c.text;
}

TEST(FloatToStr, SumOfPointOneAndPointTwoIsPointThree) {
    const double a = 0.1, b = 0.2;
    EXPECT_EQ(FloatToStr(a + b, kDot), "0.3");
    EXPECT_EQ(FloatToStr(a + b, kComma), "0,3");
}

TEST(FloatToStr, SinglePrecisionForm) {
    EXPECT_EQ(FloatToStr(13.75f, kDot), FloatToStr(13.75, kDot));
    EXPECT_EQ(FloatToStr(12.25f, kComma), FloatToStr(12.25, kComma));
    EXPECT_EQ(FloatToStr(13.75f, kComma), "13,75");
    EXPECT_EQ(FloatToStr(12.25f, kDot), "12.25");
    // Seven significant digits, not the digits of the widened double.
    EXPECT_EQ(FloatToStr(0.1f, kDot), "0.1");
    EXPECT_EQ(FloatToStr(-1.0f / 3.0f, kDot), "-0.3333333");
    EXPECT_EQ(FloatToStr(0x1p-11f, kDot), "0.0004882813"); // exact 0.00048828125: a tie
    EXPECT_EQ(FloatToStr(16777216.0f, kDot), "1.677722E7");
    EXPECT_EQ(FloatToStr(std::numeric_limits<float>::infinity(), kDot), "+Inf");
    EXPECT_EQ(FloatToStr(-0.0f, kDot), "0");
}

TEST(FloatToStr, IntegerForm) {
    EXPECT_EQ(FloatToStr(std::int64_t{1}, kDot), "1");
    EXPECT_EQ(FloatToStr(std::int64_t{10000}, kComma), "10000");
    EXPECT_EQ(FloatToStr(std::int64_t{0}, kDot), "0");
    EXPECT_EQ(FloatToStr(std::int64_t{-42}, kDot), "-42");
    EXPECT_EQ(FloatToStr(std::int64_t{999999999999999}, kDot), "999999999999999");
    EXPECT_EQ(FloatToStr(std::int64_t{1000000000000000}, kDot), "1E15");
    EXPECT_EQ(FloatToStr(std::numeric_limits<std::int64_t>::min(), kComma), "-9,22337203685478E18");
    for (std::int64_t k = 1; k <= 10000; ++k)
        ASSERT_EQ(FloatToStr(k, kComma), std::to_string(k));
}

// What FloatToStr writes reads back as the value rounded to 15 significant
// digits, under either separator; the special texts read back as what they name.
TEST(FloatToStr, TextReadsBackAsTheValueRoundedTo15Digits) {
    const double values[] = {1.0 / 3.0,
                             2.0 / 3.0,
                             -3.141592653589793,
                             0.017453292519943295,
                             1e-5 * 0.99999999999999,
                             123456.789e-300,
                             -9.87654321098765e+200,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308, // 15 digits round it above the range
                             0.762,
                             1e15 - 0.5};
    for (const double x : values) {
        char buf[64];
        const auto end =
            std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14).ptr;
        double rounded = 0;
        if (std::from_chars(buf, end, rounded).ec == std::errc::result_out_of_range)
            rounded = std::copysign(kInf, x);
        for (const TFormatSettings& format : {kDot, kComma}) {
            const std::string text = FloatToStr(x, format);
            EXPECT_TRUE(SameDouble(StrToFloat(text, format), rounded))
                << testing::ExactText(x) << " -> " << text;
        }
    }
    for (const double x : {kNan, kInf, -kInf, -0.0})
        EXPECT_TRUE(
            SameDouble(StrToFloat(FloatToStr(x, kComma), kComma), std::fabs(x) == 0 ? 0.0 : x))
            << x;
}

// ---------------------------------------------------------------------------
// StrToFloat beyond the table

TEST(StrToFloat, NulBytesAreControlCharacters) {
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("\0 1.5\0\0"s, kDot), 1.5);
    // An inner NUL is not trimmed. The error quotes the text as passed, NUL included.
    EXPECT_EQ(ConversionError("1\0"s
                              "2",
                              kDot),
              "\"1\0"s
              "2\" is an invalid float");
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("1\0"s, kComma), 1.0);
    EXPECT_TRUE(ConversionError("\0"s, kDot));
    // Only the bytes of the view are read, not what follows them in memory.
    const char buffer[] = "12345";
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat(std::string_view(buffer, 2), kDot),
                        12.0);
    EXPECT_EQ(ConversionError(std::string_view(buffer, 0), kDot), "\"\" is an invalid float");
}

TEST(StrToFloat, HugeExponentsSaturate) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"-1e99999999999999999999", -kInf},
        {"-1e-99999999999999999999", -0.0},
        {"0e99999999999999999999", 0.0},
        {"1e00000000000000000000000000000002", 100.0},
        {"0.000001e99999999999999999999", kInf},
        {"1000000e-2147483648", 0.0},
        {"1e2147483648", kInf},
        {"1e-324", 0.0},
        {"2.4e-324", 0.0},
        {"2.5e-324", 5e-324},
        {"1.7976931348623158e308", 1.7976931348623157e308},
        {"1.7976931348623159e308", kInf},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameDouble(StrToFloat(c.text, kDot), c.value)) << c.text;
}

// Beyond 19 significant digits only the rounding of the 19th counts: digits
// after a 5 in the 20th place push it up, a bare 5 rounds it to even.
TEST(StrToFloat, MantissaRoundedTo19Digits) {
    const double low = 4611686018427387904.0;  // 2^62
    const double high = 4611686018427388928.0; // 2^62 + 1024
    // 2^62 + 512, the half-way point between the two doubles, has 19 digits.
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("4611686018427388416", kDot), low);
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("4611686018427388416.5", kDot), low);
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("4611686018427388416.50001", kDot),
                        high);
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("4611686018427388417", kDot), high);
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat,
                        StrToFloat("0.0004611686018427388416500000000001e22", kDot), high);
    // Half-way between 2^62 + 1024 and 2^62 + 2048 once rounded to 19 digits,
    // though just below it as written: the even 2^62 + 2048.
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("4611686018427389439.9", kDot),
                        4611686018427389952.0);
    // 19 nines rounded up carry into a 20th digit.
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("9999999999999999999.5", kDot), 1e19);
}

TEST(StrToFloat, LengthLimitCountsTheTrimmedText) {
    const std::string digits(254, '1');
    const double value = StrToFloat("5" + digits, kDot);
    EXPECT_PRED_FORMAT2(testing::SameDoubleFormat, StrToFloat("  \t5" + digits + "\r\n", kDot),
                        value);
    EXPECT_TRUE(ConversionError("5" + digits + "0", kDot));
}

TEST(StrToFloat, ErrorQuotesTheTextAsPassed) {
    EXPECT_EQ(ConversionError(" 1,5 ", kDot), "\" 1,5 \" is an invalid float");
    EXPECT_EQ(ConversionError("\t1,5,0 ", kComma), "\"\t1,5,0 \" is an invalid float");
    EXPECT_EQ(ConversionError("1..", kDot), "\"1..\" is an invalid float");
}

} // namespace
} // namespace pitchap
