// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --tune-regimes as a user runs it: the tuned set's figures are
// those of the same set given with --mu, --iv and --nu; what cannot be met
// is said and exits 1; wrong usage exits 2.
#include "reference_data.h"
#include "run_cli.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pitchap {
namespace {

using testing::Cells;
using testing::Lines;
using testing::RunCli;
using testing::RunResult;

using TRow = std::map<std::string, std::string>;

std::vector<TRow> Rows(const std::string& out) {
    const std::vector<std::string> lines = Lines(out);
    std::vector<TRow> rows;
    if (lines.empty())
        return rows;
    const auto names = Cells(lines[0], ',');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto cells = Cells(lines[i], ',');
        EXPECT_EQ(cells.size(), names.size()) << lines[i];
        TRow row;
        for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k)
            row[names[k]] = cells[k];
        rows.push_back(row);
    }
    return rows;
}

TEST(CliRegimeTuning, FiguresAreThoseOfTheSameSetThroughMuIvNu) {
    const RunResult tuned = RunCli({"--csv", "--tune-regimes", "--regimes", "3,6", "--spread", "10",
                                    "--samples-per-regime", "16", "--seed", "3", "--threads", "2"});
    ASSERT_EQ(tuned.exit_code, 0) << tuned.err;
    ASSERT_FALSE(Lines(tuned.out).empty());
    EXPECT_EQ(Lines(tuned.out)[0],
              "regime,mu,iv,nu,overshoot_percent,settling_time_5_s,settling_time_2_s,"
              "phase_margin_deg,gain_margin_db,delay_margin_s,sensitivity_peak,peak_command,"
              "meets,robust_share_percent");
    const auto rows = Rows(tuned.out);
    ASSERT_EQ(rows.size(), 2u);
    for (const TRow& row : rows) {
        SCOPED_TRACE("regime " + row.at("regime"));
        EXPECT_EQ(row.at("meets"), "yes");
        EXPECT_FALSE(row.at("robust_share_percent").empty());
        const RunResult one = RunCli({"--csv", "--analysis", "--preset", row.at("regime"), "--mu",
                                      row.at("mu"), "--iv", row.at("iv"), "--nu", row.at("nu")});
        ASSERT_EQ(one.exit_code, 0) << one.err;
        const auto analysed = Rows(one.out);
        ASSERT_EQ(analysed.size(), 1u);
        for (const char* column : {"mu", "iv", "nu", "overshoot_percent", "settling_time_5_s",
                                   "settling_time_2_s", "phase_margin_deg", "gain_margin_db",
                                   "delay_margin_s", "sensitivity_peak", "peak_command"})
            EXPECT_EQ(row.at(column), analysed[0].at(column)) << column;
    }
    // Rows are in the order the regimes were given.
    EXPECT_EQ(rows[0].at("regime"), "3");
    EXPECT_EQ(rows[1].at("regime"), "6");
}

TEST(CliRegimeTuning, WhatCannotBeMetIsSaidAndExitsOne) {
    const RunResult r = RunCli({"--tune-regimes", "--regimes", "0,7", "--max-command", "0.3"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(r.err.starts_with("pitchap-cli: no gear ratios meet the requirements")) << r.err;
    EXPECT_NE(r.err.find("regime 0: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("regime 7: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("peak command "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(at most 0.3)"), std::string::npos) << r.err;
    // The best set found is printed all the same.
    EXPECT_NE(r.out.find("requirements not met"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nmu  "), std::string::npos) << r.out;
}

TEST(CliRegimeTuning, LimitsNearZeroStillFlyEveryRegime) {
    // Once such a limit sent the search to a corner of its box, where
    // regime 3's run overflowed.
    for (const char* limit : {"0.001", "-0.001", "1e-10"}) {
        const RunResult r =
            RunCli({"--tune-regimes", "--regimes", "0,3,7", "--max-overshoot", limit});
        EXPECT_EQ(r.exit_code, 1) << limit; // no set overshoots that little
        EXPECT_EQ(r.out.find("run failed"), std::string::npos) << limit << "\n" << r.out;
        EXPECT_NE(r.out.find("worst 5 % settling time: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("worst 5 % settling time: none"), std::string::npos) << r.out;
    }
}

TEST(CliRegimeTuning, TheRobustnessSaysItsWorstFiguresAreOverAllSamples) {
    const RunResult r = RunCli({"--tune-regimes", "--regimes", "3,6", "--spread", "10",
                                "--samples-per-regime", "16", "--seed", "3"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("worst overshoot of all, %"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("worst settling 5 % of all, s"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("those that miss included"), std::string::npos) << r.out;
}

TEST(CliRegimeTuning, WrongUsageExitsTwo) {
    const std::vector<std::string> cases[] = {
        {"--regimes", "1,2"},
        {"--max-overshoot", "8"},
        {"--tune-regimes", "--regimes", "0,8"},
        {"--tune-regimes", "--regimes", "1,1"},
        {"--tune-regimes", "--regimes", "1,,2"},
        {"--tune-regimes", "--regimes", ""},
        {"--tune-regimes", "--min-damping", "abc"},
        {"--tune-regimes", "--min-phase-margin", "nan"},
        {"--tune-regimes", "--max-command"},
        {"--tune-regimes", "--samples-per-regime", "0"},
        {"--tune-regimes", "--samples-per-regime", "-5"},
        {"--tune-regimes", "--preset", "0"},
        {"--tune-regimes", "--mu", "2"},
        {"--tune-regimes", "--monte-carlo", "10"},
        {"--tune-regimes", "--all-presets"},
        {"--tune-regimes", "--analysis"},
        {"--tune-regimes=yes"},
    };
    for (const auto& args : cases) {
        EXPECT_TRUE(testing::IsUsageError(RunCli(args)))
            << args.at(0) << " " << (args.size() > 1 ? args[1] : "");
    }
}

} // namespace
} // namespace pitchap
