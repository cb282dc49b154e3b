// SPDX-License-Identifier: GPL-3.0-or-later
// The number format settings: reducing a locale symbol to one ASCII
// character, and reading the settings of the locale the environment names.
#include "core/text/format_settings.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace pitchap {

// Found by argument-dependent lookup in namespace pitchap, so a failed comparison of settings
// prints both separators as quoted characters rather than raw bytes.
static void PrintTo(const TFormatSettings& s, std::ostream* os) {
    *os << "{'" << s.DecimalSeparator << "', '" << s.ThousandSeparator << "'}";
}

namespace {

// One case for ReduceSeparatorSymbol: what is both the printed label and the test name, utf8 the
// locale symbol as UTF-8 bytes, fallback the character to give when the symbol has no
// one-character ASCII reduction, expected the result.
struct SymbolCase {
    const char* what;
    std::string_view utf8;
    char fallback;
    char expected;
};

// Prints only the label, so a failure names the case instead of dumping the raw symbol bytes.
void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << c.what;
}

class ReduceSeparatorSymbolTest : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(ReduceSeparatorSymbolTest, GivesOneAsciiCharacter) {
    const SymbolCase& c = GetParam();
    EXPECT_EQ(ReduceSeparatorSymbol(c.utf8, c.fallback), c.expected);
}

// Space-like symbols reduce to ' ' and quote-like ones to '\''. An empty symbol, a character with
// no near ASCII form, more than one character, or malformed UTF-8 (truncated, overlong, surrogate,
// above U+10FFFF) all give the fallback. Rows vary the fallback so a result that merely echoes it
// can be told apart from a real reduction.
const SymbolCase kSymbolCases[] = {
    {"empty", "", '.', '.'},
    {"comma", ",", '.', ','},
    {"point", ".", ',', '.'},
    {"space", " ", ',', ' '},
    {"apostrophe", "'", ',', '\''},
    {"no_break_space", "\u00A0", ',', ' '},
    {"narrow_no_break_space", "\u202F", ',', ' '},
    {"thin_space", "\u2009", ',', ' '},
    {"en_space", "\u2002", ',', ' '},
    {"em_space", "\u2003", ',', ' '},
    {"figure_space", "\u2007", ',', ' '},
    {"right_single_quote", "\u2019", ',', '\''},
    {"left_single_quote", "\u2018", ',', '\''},
    {"modifier_apostrophe", "\u02BC", ',', '\''},
    {"acute_accent", "\u00B4", ',', '\''},
    {"arabic_decimal_separator", "\u066B", '.', ','},
    {"arabic_thousands_separator", "\u066C", ',', '\''},
    {"middle_dot", "\u00B7", ',', '.'},
    {"fullwidth_comma", "\uFF0C", '.', ','},
    {"fullwidth_full_stop", "\uFF0E", ',', '.'},
    {"euro_sign_has_no_near_ascii", "\u20AC", ',', ','},
    {"cyrillic_letter_has_no_near_ascii", "\u0431", '.', '.'},
    {"four_byte_character", "\U0001F600", '.', '.'},
    {"two_ascii_characters", "..", ',', ','},
    {"two_no_break_spaces", "\u00A0\u00A0", ',', ','},
    {"space_then_letter", " x", '.', '.'},
    {"lone_latin1_byte", "\xA0", ',', ','},
    {"truncated_sequence", "\xE2\x80", ',', ','},
    {"overlong_point", "\xC0\xAE", ',', ','},
    {"surrogate", "\xED\xA0\x80", ',', ','},
    {"beyond_unicode", "\xF4\x90\x80\x80", ',', ','},
};

// The test name is the case's what, so each what must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Symbols, ReduceSeparatorSymbolTest, ::testing::ValuesIn(kSymbolCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The second argument names the codeset the bytes are in; a recognised codeset yields the symbol
// as UTF-8.
TEST(SymbolToUtf8, ConvertsFromTheLocaleCodeset) {
    EXPECT_EQ(SymbolToUtf8(",", "ANSI_X3.4-1968"), ",");
    EXPECT_EQ(SymbolToUtf8("\xE2\x80\xAF", "UTF-8"), "\xE2\x80\xAF");
    EXPECT_EQ(SymbolToUtf8("\x9A", "KOI8-R"), "\u00A0");
    EXPECT_EQ(SymbolToUtf8("\xA0", "CP1251"), "\u00A0");
    EXPECT_EQ(SymbolToUtf8("\xB7", "ISO-8859-1"), "\u00B7");
    // A non-ASCII byte is meaningless without its codeset.
    EXPECT_EQ(SymbolToUtf8("\xA0", "NO-SUCH-CODESET"), std::nullopt);
    // 0xA0 is not an ASCII byte, so even a known codeset that cannot hold it gives no result.
    EXPECT_EQ(SymbolToUtf8("\xA0", "ANSI_X3.4-1968"), std::nullopt);
    EXPECT_EQ(SymbolToUtf8("\xA0", ""), std::nullopt);
}

// Sets LC_ALL, LC_NUMERIC and LANG for one test and puts back what was there.
class LocaleEnvironment {
public:
    // A variable that is unset leaves its optional empty, so the destructor unsets it instead of
    // setting it to an empty string.
    LocaleEnvironment() {
        for (auto& v : saved_) {
            const char* value = std::getenv(v.name);
            if (value)
                v.value = value;
        }
    }
    ~LocaleEnvironment() {
        for (const auto& v : saved_)
            Put(v.name, v.value);
    }
    // Every call writes all three variables, and a null argument unsets one, so a value from an
    // earlier Set never carries into the next check.
    void Set(const char* lc_all, const char* lc_numeric = nullptr, const char* lang = nullptr) {
        Put("LC_ALL", lc_all ? std::optional<std::string>(lc_all) : std::nullopt);
        Put("LC_NUMERIC", lc_numeric ? std::optional<std::string>(lc_numeric) : std::nullopt);
        Put("LANG", lang ? std::optional<std::string>(lang) : std::nullopt);
    }

private:
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The names are string literals, so the stored pointers stay valid for the object's whole
    // life.
    Saved saved_[3] = {{"LC_ALL", {}}, {"LC_NUMERIC", {}}, {"LANG", {}}};
};

// Asks only for the numeric category and leaves the process locale untouched; the locale it
// creates is freed at once, since only success matters.
bool LocaleInstalled(const char* name) {
    const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return false;
    freelocale(locale);
    return true;
}

// GTEST_SKIP returns from the test body, so the skip ends the whole test when the locale is
// missing.
#define SKIP_UNLESS_INSTALLED(name)                                                                \
    if (!LocaleInstalled(name))                                                                    \
    GTEST_SKIP() << "locale " << (name) << " is not installed"

TEST(ReadFormatSettings, RussianGroupsWithANarrowNoBreakSpace) {
    SKIP_UNLESS_INSTALLED("ru_RU.UTF-8");
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string process_locale = setlocale(LC_ALL, nullptr);
    LocaleEnvironment env;
    env.Set("ru_RU.UTF-8");
    // The group symbol is a narrow no-break space, which the reduction turns into ' '.
    EXPECT_EQ(ReadFormatSettings(), (TFormatSettings{',', ' '}));
    // The process locale is left as it was.
    EXPECT_EQ(setlocale(LC_ALL, nullptr), process_locale);
}

TEST(ReadFormatSettings, OtherLocales) {
    LocaleEnvironment env;
    env.Set("C");
    // C has no grouping symbol, and an unknown locale cannot be loaded; both give the defaults '.'
    // and ','.
    EXPECT_EQ(ReadFormatSettings(), (TFormatSettings{'.', ','})) << "C: no grouping symbol";
    env.Set("xx_NOWHERE.UTF-8");
    EXPECT_EQ(ReadFormatSettings(), (TFormatSettings{'.', ','})) << "unknown locale";
    // Optional locales are checked in place rather than skipped, so the C and unknown-locale
    // checks always run.
    if (LocaleInstalled("de_DE.UTF-8")) {
        env.Set("de_DE.UTF-8");
        EXPECT_EQ(ReadFormatSettings(), (TFormatSettings{',', '.'})) << "de_DE";
    }
    if (LocaleInstalled("fr_FR.UTF-8")) {
        env.Set("fr_FR.UTF-8");
        EXPECT_EQ(ReadFormatSettings(), (TFormatSettings{',', ' '})) << "fr_FR";
    }
}

// Each step adds a higher-priority variable and expects its locale to win over the ones below it.
TEST(ReadFormatSettings, LcAllThenLcNumericThenLang) {
    SKIP_UNLESS_INSTALLED("ru_RU.UTF-8");
    SKIP_UNLESS_INSTALLED("de_DE.UTF-8");
    LocaleEnvironment env;
    env.Set(nullptr, nullptr, "ru_RU.UTF-8");
    EXPECT_EQ(ReadFormatSettings(), (TFormatSettings{',', ' '})) << "LANG";
    env.Set(nullptr, "de_DE.UTF-8", "ru_RU.UTF-8");
    EXPECT_EQ(ReadFormatSettings(), (TFormatSettings{',', '.'})) << "LC_NUMERIC over LANG";
    env.Set("C", "de_DE.UTF-8", "ru_RU.UTF-8");
    EXPECT_EQ(ReadFormatSettings(), (TFormatSettings{'.', ','})) << "LC_ALL over both";
}

} // namespace
} // namespace pitchap
