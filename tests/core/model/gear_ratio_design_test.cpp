// SPDX-License-Identifier: GPL-3.0-or-later
// The gear-ratio design against independently computed reference values:
// the results of the presets and of random sets, and for each failing set
// the error and the outputs the design had already written.
#include "core/model/errors.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/gear_ratios.h"
#include "reference_data.h"

#include <gtest/gtest.h>

#include <optional>

namespace pitchap {
namespace {

using testing::ParseDouble;
using testing::SameDouble;

struct DesignCase {
    double c[5];
    std::optional<std::string> error; // empty for a design that completes
    double out[4];                    // mu, iv, nu, Tnu as left in the caller's variables
    std::string text;
    std::string name; // the coefficients (the regime where they are one) and ok or fails
};

std::vector<DesignCase> LoadDesignCases() {
    std::vector<DesignCase> cases;
    for (const auto& row : testing::ReadTable("design.tsv")) {
        DesignCase dc{};
        for (int i = 0; i < 5; ++i)
            dc.c[i] = ParseDouble(row.at(i));
        if (row.at(5) != "OK")
            dc.error = row.at(5).substr(std::string("ERROR ").size());
        for (int i = 0; i < 4; ++i)
            dc.out[i] = ParseDouble(row.at(6 + i));
        for (const auto& f : row)
            dc.text += f + " ";
        dc.name = testing::CoefficientsName(dc.c) + (dc.error ? "_fails" : "_ok");
        cases.push_back(dc);
    }
    testing::MakeNamesUnique(cases);
    return cases;
}

void PrintTo(const DesignCase& dc, std::ostream* os) {
    *os << dc.text;
}

class DesignReference : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DesignReference, GivesTheReferenceRatiosOrError) {
    DesignCase dc = GetParam();
    double MUV = 0, IV = 0, NUV = 0, TNU = 0;
    TController designer;
    std::optional<std::string> error;
    try {
        designer.CalcParam(dc.c[0], dc.c[1], dc.c[2], dc.c[3], dc.c[4], MUV, IV, NUV, TNU);
    } catch (const EMathError& e) {
        error = e.what();
    }
    EXPECT_EQ(error, dc.error) << dc.text;
    const double got[4] = {MUV, IV, NUV, TNU};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameDouble(got[i], dc.out[i])) << dc.text << " output " << i;
}

// The typed entry points the rest of the program calls give the same bits
// and the same error at the same step.
TEST_P(DesignReference, TypedDesignGivesTheSameRatiosOrError) {
    const DesignCase& dc = GetParam();
    const TCoefficients c{dc.c[0], dc.c[1], dc.c[2], dc.c[3], dc.c[4]};
    TGearRatios partial; // all 0, as the table's caller left them
    std::optional<std::string> error;
    try {
        DesignGearRatiosInto(c, partial);
    } catch (const EMathError& e) {
        error = e.what();
    }
    EXPECT_EQ(error, dc.error) << dc.text;
    const double got[4] = {partial.mu, partial.iv, partial.nu, partial.Tnu};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameDouble(got[i], dc.out[i])) << dc.text << " output " << i;
    if (dc.error) {
        EXPECT_THROW(DesignGearRatios(c), EMathError);
    } else {
        const TDesign d = DesignFor(c);
        const double whole[9] = {d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, d.Tnu};
        for (int i = 0; i < 9; ++i)
            EXPECT_TRUE(
                SameDouble(whole[i], i < 5 ? c[static_cast<std::size_t>(i)] : dc.out[i - 5]))
                << dc.text << " value " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceTable, DesignReference, ::testing::ValuesIn(LoadDesignCases()),
                         [](const auto& info) { return info.param.name; });

TEST(CalcParam, ErrorKeepsTheCallersValuesInOutputsNotYetWritten) {
    // GIVEN a set that fails at the loop check, after mu is stored
    double C1 = -1.4, C2 = 0.7, C3 = -1.6, C4 = 0.4, C5 = -2.0;
    double MUV = 7, IV = 8, NUV = 9, TNU = 10;
    // WHEN the design runs THEN it raises the invalid-operation error
    EXPECT_THROW(TController().CalcParam(C1, C2, C3, C4, C5, MUV, IV, NUV, TNU), EInvalidOp);
    // AND mu is new while iv, nu, Tnu keep what the caller had put there
    EXPECT_NEAR(MUV, 0.844, 1e-3);
    EXPECT_EQ(IV, 8);
    EXPECT_EQ(NUV, 9);
    EXPECT_EQ(TNU, 10);
    EXPECT_EQ(C1, -1.4); // inputs untouched
}

TEST(CalcParam, ErrorMessagesAreTheSystemTexts) {
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
}

} // namespace
} // namespace pitchap
