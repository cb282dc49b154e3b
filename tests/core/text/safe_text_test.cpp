// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside made safe to print: escapes for what a terminal would
// obey or cannot show, and a long text shortened in the middle.
#include "core/text/safe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pitchap {
namespace {

TEST(SafeText, EscapesControlCharactersAndBytesThatAreNotUtf8) {
    const std::pair<std::string, std::string> rows[] = {
        {"0.762 Режим ∞ 𝄞", "0.762 Режим ∞ 𝄞"},              // printable text stays
        {"\x1b[2J\t\r\n", "\\e[2J\\t\\r\\n"},                // controls by name
        {std::string("a\0b\x7f\x01", 5), "a\\0b\\x7f\\x01"}, // NUL, DEL, other C0
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                   // C1 control (CSI)
        {"\xff\xc0\x80", "\\xff\\xc0\\x80"}, // invalid and overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\xd0", "\\xd0"},                   // a sequence cut short
    };
    for (const auto& [text, shown] : rows)
        EXPECT_EQ(SafeText(text), shown) << shown;
}

TEST(SafeText, EscapesCharactersThatShowNothingYetChangeWhatIsShown) {
    const std::pair<std::string, std::string> rows[] = {
        {"0\u200b", "0\\u200b"},                         // zero width space
        {"\u200e\u200f\u2060", "\\u200e\\u200f\\u2060"}, // direction marks, word joiner
        {"\ufeff0.762", "\\ufeff0.762"},                 // a byte-order mark
        {"abc\u202edcb", "abc\\u202edcb"},               // right-to-left override
        {"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"}, // isolates
        {"\u202a\u202b\u202c\u202d", "\\u202a\\u202b\\u202c\\u202d"}, // embeddings
        {"a\u00adb\u2028c", "a\\u00adb\\u2028c"},                     // soft hyphen, line separator
        {"\U000e0001\U000e0041", "\\U000e0001\\U000e0041"},           // tags
        // their neighbours are seen
        {"\u00a0\u200a\u2010\u2027\u2030\u2070\ufefe\ufffc",
         "\u00a0\u200a\u2010\u2027\u2030\u2070\ufefe\ufffc"},
    };
    for (const auto& [text, shown] : rows)
        EXPECT_EQ(SafeText(text), shown) << shown;
    // An escape counts as one character.
    std::string many;
    for (int i = 0; i < 400; ++i)
        many += "\u200b";
    const std::string shown = SafeText(many);
    EXPECT_EQ(shown.size(), 2 * (SafeTextLength / 2) * 6 + std::string("…").size());
}

TEST(SafeText, ShortensALongTextInTheMiddle) {
    const std::string exact(SafeTextLength, 'x');
    EXPECT_EQ(SafeText(exact), exact);
    // Escapes count as one character each and are never cut.
    std::string text(SafeTextLength / 2 - 1, 'a');
    text += "\x1b" + std::string(1000, 'm') + "ж" + std::string(SafeTextLength / 2 - 1, 'z');
    EXPECT_EQ(SafeText(text), std::string(SafeTextLength / 2 - 1, 'a') + "\\e…ж" +
                                  std::string(SafeTextLength / 2 - 1, 'z'));
}

} // namespace
} // namespace pitchap
