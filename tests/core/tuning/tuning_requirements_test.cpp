// SPDX-License-Identifier: GPL-3.0-or-later
// A figure against its limit: the limit itself meets it, NaN never does, and
// an absent figure meets it only where absence means the limit is never near.
#include "core/tuning/tuning_requirements.h"

#include <gtest/gtest.h>

#include <limits>

namespace pitchap {
namespace {

TEST(TuningRequirements, LimitsNanAndAbsentFigures) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(MeetsAtMost(10.0, 10));
    EXPECT_FALSE(MeetsAtMost(10.000001, 10));
    EXPECT_TRUE(MeetsAtLeast(45.0, 45));
    EXPECT_FALSE(MeetsAtLeast(44.99, 45));
    EXPECT_TRUE(MeetsAtLeast(inf, 6));
    EXPECT_FALSE(MeetsAtMost(nan, 10, true));
    EXPECT_FALSE(MeetsAtLeast(nan, 0.5, true));
    EXPECT_FALSE(MeetsAtMost(std::nullopt, 15));
    EXPECT_TRUE(MeetsAtLeast(std::nullopt, 45, true));
    const TTuningRequirements defaults;
    EXPECT_EQ(defaults.max_overshoot_percent, 10);
    EXPECT_EQ(defaults.max_peak_command, 10.4);
}

} // namespace
} // namespace pitchap
