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
