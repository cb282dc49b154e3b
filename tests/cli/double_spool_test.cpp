// SPDX-License-Identifier: GPL-3.0-or-later
// The values --merge keeps for its later passes come back in order, as often
// as asked, beyond the memory limit too (from the temporary file).
#include "cli/monte_carlo/double_spool.h"

#include <gtest/gtest.h>

#include <vector>

namespace pitchap::cli {
namespace {

TEST(DoubleSpool, GivesBackEveryValueInOrderAgainAndAgain) {
    for (const std::size_t memory_limit : {0u, 3u, 1000u}) {
        TDoubleSpool spool(memory_limit);
        std::vector<double> added;
        for (int i = 0; i < 10000; ++i) {
            added.push_back(i * 0.5 - 7);
            spool.Add(added.back());
        }
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<double> read;
            spool.ForEach([&](double x) { read.push_back(x); });
            EXPECT_EQ(read, added) << memory_limit << " " << pass;
        }
    }
}

} // namespace
} // namespace pitchap::cli
