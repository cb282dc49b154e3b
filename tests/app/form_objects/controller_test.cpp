// SPDX-License-Identifier: GPL-3.0-or-later
// The designer object against the independently computed reference values:
// for each failing set the error and the outputs already written into the
// caller's variables, the others keeping what the caller had put there.
#include "app/form_objects/controller.h"
#include "core/model/errors.h"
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

} // namespace
} // namespace pitchap
