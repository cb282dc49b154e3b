// SPDX-License-Identifier: GPL-3.0-or-later
// The stored designs: the list's limit and edits, the names' length, and the
// text kept in the settings read back to the same designs, bit for bit (a
// design of numbers that are not finite is refused).
#include "core/tuning/stored_designs.h"
#include "reference_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pitchap {
namespace {

using testing::SameDouble;

TStoredDesign Design(const std::string& name, double mu) {
    return {name, {0.762, 15.45, 2.83, 0.841, 0.309, mu, 7.933896123074364, 0.6005165975554986}};
}

TEST(StoredDesigns, KeepTenAtMostAndEditByIndex) {
    TStoredDesigns designs;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(designs.Add(Design("design " + std::to_string(i), i)));
    EXPECT_FALSE(designs.Add(Design("eleventh", 11.0)));
    ASSERT_EQ(designs.Items().size(), 10u);
    designs.Remove(3);
    designs.Remove(42); // beyond the list: nothing
    ASSERT_EQ(designs.Items().size(), 9u);
    EXPECT_EQ(designs.Items()[3].name, "design 4");
    designs.Rename(0, "  mu\tхалв\r\n ");
    EXPECT_EQ(designs.Items()[0].name, "mu халв"); // one line, ends trimmed
    EXPECT_TRUE(designs.Add(Design("tenth again", 1.0)));
}

TEST(StoredDesigns, TextReadsBackBitForBit) {
    TStoredDesigns designs;
    designs.Add(Design("Исходный", 2.673110855031428));
    designs.Add(Design("mu halved", 0.1 + 0.2));
    TStoredDesign odd = Design("odd values", -0.0);
    odd.design.C2 = 5e-324;
    odd.design.iv = 1.7976931348623157e308;
    designs.Add(odd);
    const std::string text = StoredDesignsText(designs);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Исходный\t0.762\t15.45\t2.83\t0.841\t0.309\t2.673110855031428\t7.933896123074364\t"
              "0.6005165975554986");
    const TStoredDesigns back = ParseStoredDesigns(text);
    ASSERT_EQ(back.Items().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TStoredDesign &a = designs.Items()[i], &b = back.Items()[i];
        EXPECT_EQ(a.name, b.name);
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(SameDouble(a.design[k], b.design[k]));
        EXPECT_TRUE(SameDouble(a.design.mu, b.design.mu));
        EXPECT_TRUE(SameDouble(a.design.iv, b.design.iv));
        EXPECT_TRUE(SameDouble(a.design.nu, b.design.nu));
    }
}

TEST(StoredDesigns, LinesThatAreNoDesignAreLeftOut) {
    std::string text = "good\t1\t2\t3\t4\t5\t6\t7\t8\n"
                       "too few\t1\t2\n"
                       "not a number\t1\t2\t3\t4\t5\t6\t7\tx\n"
                       "comma\t1,5\t2\t3\t4\t5\t6\t7\t8\n"
                       "infinite\t1\t2\t3\t4\t5\tinf\t7\t8\n"
                       "minus infinite\t-inf\t2\t3\t4\t5\t6\t7\t8\n"
                       "not a number either\t1\t2\t3\t4\t5\t6\t7\tnan\n"
                       "overflowing\t1\t2\t3\t4\t5\t6\t1e309\t8\n"
                       "\n"
                       "last, no line end\t1\t2\t3\t4\t5\t6\t7\t9";
    for (int i = 0; i < 12; ++i)
        text += "\nmore\t1\t2\t3\t4\t5\t6\t7\t8";
    const TStoredDesigns designs = ParseStoredDesigns(text);
    ASSERT_EQ(designs.Items().size(), 10u);
    EXPECT_EQ(designs.Items()[0].name, "good");
    EXPECT_EQ(designs.Items()[1].name, "last, no line end");
    EXPECT_EQ(designs.Items()[1].design.nu, 9.0);
    EXPECT_TRUE(ParseStoredDesigns("").Items().empty());
}

// A name of any length, from the settings, a rename or a new design, keeps
// its first NameMaxLength characters (not bytes: a character of several
// bytes is never cut in two).
TEST(StoredDesigns, NamesAreCutToTheirLimit) {
    const std::size_t limit = TStoredDesigns::NameMaxLength;
    const std::string ascii(200'000, 'x');
    const std::string cyrillic = [] {
        std::string s;
        for (int i = 0; i < 300; ++i)
            s += "ж";
        return s;
    }();
    const std::string numbers = "\t1\t2\t3\t4\t5\t6\t7\t8\n";
    const TStoredDesigns read = ParseStoredDesigns(ascii + numbers + "  " + cyrillic + numbers);
    ASSERT_EQ(read.Items().size(), 2u);
    EXPECT_EQ(read.Items()[0].name, ascii.substr(0, limit));
    EXPECT_EQ(read.Items()[1].name, cyrillic.substr(0, 2 * limit)); // two bytes each
    EXPECT_EQ(read.Items()[1].design.C1, 1.0);

    TStoredDesigns designs;
    ASSERT_TRUE(designs.Add(Design(ascii, 1.0)));
    EXPECT_EQ(designs.Items()[0].name.size(), limit);
    designs.Rename(0, "\x01 " + std::string(limit - 1, 'y') + "   z");
    EXPECT_EQ(designs.Items()[0].name, std::string(limit - 1, 'y')); // blanks at the end go
    designs.Rename(0, std::string(limit, 'w'));
    EXPECT_EQ(designs.Items()[0].name, std::string(limit, 'w'));
}

} // namespace
} // namespace pitchap
