// SPDX-License-Identifier: GPL-3.0-or-later
// The samples as a CSV table: under "." settings the fields are separated by
// ',', under "," settings by ';'; the times and values as the reference
// points file has them.
#include "core/files/samples_csv.h"
#include "designed_response.h"
#include "expected_samples_csv.h"
#include "reference_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace pitchap {
namespace {

struct Case {
    const char* name;
    TFormatSettings format;
    const char* points_file;
};

class SamplesCsvOfPreset0 : public ::testing::TestWithParam<Case> {};

TEST_P(SamplesCsvOfPreset0, IsTheReferenceTable) {
    const Case& c = GetParam();
    const testing::TDesignedResponse r =
        testing::DesignAndSimulate({0.762, 15.45, 2.83, 0.841, 0.309});
    const std::string expected =
        testing::ExpectedSamplesCsv(testing::DataPath(c.points_file), c.format);
    EXPECT_EQ(SamplesCsv(*r.Teta, c.format), expected);
    // The file holds the same text.
    testing::TempFolder folder;
    WriteSamplesCsv(folder.File("h.csv"), *r.Teta, c.format);
    EXPECT_EQ(testing::ReadFileBytes(folder.File("h.csv")), expected);
}

INSTANTIATE_TEST_SUITE_P(Separators, SamplesCsvOfPreset0,
                         ::testing::Values(Case{"point", {'.', ','}, "preset0_dot_points.txt"},
                                           Case{"comma", {',', ' '}, "preset0_comma_points.txt"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace pitchap
