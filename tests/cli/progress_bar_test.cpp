// SPDX-License-Identifier: GPL-3.0-or-later
// The progress line counts the units there are: a run that passes over its
// samples twice shows the current pass's count, never more than the samples.
#include "cli/output/progress_bar.h"

#include <gtest/gtest.h>

namespace pitchap::cli {
namespace {

TEST(ProgressLine, CountsTheUnitsOfThePassNotOfAllPasses) {
    struct Case {
        std::uint64_t done, total, pass_size;
        const char* starts;
    };
    const Case cases[] = {
        {0, 0, 0, "0 lines"}, // total unknown
        {50, 200, 200, "[#######.......................] 50/200 samples, "},
        {200, 200, 200, "[##############################] 200/200 samples, "},
        // the second pass: the counts of all passes are 300 of 400
        {300, 400, 200, "[###############...............] 100/200 samples, pass 2, "},
        {400, 400, 200, "[##############################] 200/200 samples, pass 2, "},
        {1000, 1000, 200, "[##############################] 200/200 samples, pass 5, "},
    };
    for (const Case& c : cases) {
        const std::string line =
            ProgressLine(c.done, c.total, c.pass_size, c.total ? "samples" : "lines", 10);
        EXPECT_TRUE(line.starts_with(c.starts)) << line;
    }
    // Time left: the units of the pass still to go at the rate so far.
    EXPECT_EQ(ProgressLine(50, 200, 200, "samples", 10), "[#######.......................] "
                                                         "50/200 samples, 5/s, 0:00:30 left");
}

} // namespace
} // namespace pitchap::cli
