// SPDX-License-Identifier: GPL-3.0-or-later
// The gear-ratio design against independently computed reference values:
// the results of the presets and of random sets, and for each failing set
// the error and the outputs the design had already written.
#include "core/model/errors.h"
#include "core/model/gear_ratios.h"
#include "design_cases.h"
#include "reference_data.h"

#include <gtest/gtest.h>

#include <optional>

namespace pitchap {
namespace {

using testing::SameDouble;

using testing::DesignCase;
using testing::LoadDesignCases;

class DesignReference : public ::testing::TestWithParam<DesignCase> {};

// The design gives the reference bits and the same error at the same step.
TEST_P(DesignReference, TypedDesignGivesTheReferenceRatiosOrError) {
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

TEST(DesignGearRatios, ErrorMessagesAreTheSystemTexts) {
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
}

} // namespace
} // namespace pitchap
