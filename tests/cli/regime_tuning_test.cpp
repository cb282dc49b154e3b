// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --tune-regimes as a user runs it: the tuned set's figures are
// those of the same set given with --mu, --iv and --nu; what cannot be met
// is said and exits 1; wrong usage exits 2. With --robust and --schedule:
// the printed shares are those of an independent check of the printed sets,
// the schedule's sets meet the requirements in their regimes, and the
// output does not depend on the threads.
#include "core/text/number_text.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"

#include "reference_data.h"
#include "run_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pitchap {
namespace {

using testing::Cells;
using testing::Lines;
using testing::ParseDouble;
using testing::RunCli;
using testing::RunResult;

using TRow = std::map<std::string, std::string>;

// Turns CSV output into one map per data line, keyed by the names on the header line; an empty
// output gives no rows. A line whose cell count differs from the header's is reported as a failure
// but still kept, with only the cells both share filled in. A later std::map::at on a missing
// column then throws, and the test fails rather than reading a wrong cell.
std::vector<TRow> Rows(const std::string& out) {
    const std::vector<std::string> lines = Lines(out);
    std::vector<TRow> rows;
    // Without this return, lines[0] below would be read past the end of an empty vector.
    if (lines.empty())
        return rows;
    const auto names = Cells(lines[0], ',');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto cells = Cells(lines[i], ',');
        EXPECT_EQ(cells.size(), names.size()) << lines[i];
        TRow row;
        // Bounding by both sizes keeps a short or overlong line from indexing past either vector.
        for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k)
            row[names[k]] = cells[k];
        rows.push_back(row);
    }
    return rows;
}

// Tunes regimes 3 and 6 over 16 draws each, then runs each printed set through a one-preset
// analysis, which must print exactly the same figures.
TEST(CliRegimeTuning, FiguresAreThoseOfTheSameSetThroughMuIvNu) {
    const RunResult tuned = RunCli({"--csv", "--tune-regimes", "--regimes", "3,6", "--spread", "10",
                                    "--samples-per-regime", "16", "--seed", "3", "--threads", "2"});
    ASSERT_EQ(tuned.exit_code, 0) << tuned.err;
    ASSERT_FALSE(Lines(tuned.out).empty());
    // The header fixes the column names that Rows keys on, so a renamed column fails here before
    // any at() call below.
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
        // Feeding the printed mu, iv and nu text back in also covers the round trip through number
        // text: the analysis flies the set exactly as printed.
        const RunResult one = RunCli({"--csv", "--analysis", "--preset", row.at("regime"), "--mu",
                                      row.at("mu"), "--iv", row.at("iv"), "--nu", row.at("nu")});
        ASSERT_EQ(one.exit_code, 0) << one.err;
        const auto analysed = Rows(one.out);
        ASSERT_EQ(analysed.size(), 1u);
        // Compared as text, so equal figures must also print identically; meets and
        // robust_share_percent belong to tuning only and are left out.
        for (const char* column : {"mu", "iv", "nu", "overshoot_percent", "settling_time_5_s",
                                   "settling_time_2_s", "phase_margin_deg", "gain_margin_db",
                                   "delay_margin_s", "sensitivity_peak", "peak_command"})
            EXPECT_EQ(row.at(column), analysed[0].at(column)) << column;
    }
    // Rows are in the order the regimes were given.
    EXPECT_EQ(rows[0].at("regime"), "3");
    EXPECT_EQ(rows[1].at("regime"), "6");
}

// With a peak command of at most 0.3, the test expects no set to meet the requirements in regimes
// 0 and 7. Standard error must name each regime and the failing requirement, with its limit as
// given.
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
    // "\nmu  " matches a line beginning with mu and two spaces, so the plain-text table of the
    // best set must be there.
    EXPECT_NE(r.out.find("\nmu  "), std::string::npos) << r.out;
}

// Overshoot limits of zero size, or below zero, cannot be met, yet every regime's run must still
// finish and report a settling time.
TEST(CliRegimeTuning, LimitsNearZeroStillFlyEveryRegime) {
    // Once such a limit sent the search to a corner of its box, where
    // regime 3's run overflowed.
    for (const char* limit : {"0.001", "-0.001", "1e-10"}) {
        const RunResult r =
            RunCli({"--tune-regimes", "--regimes", "0,3,7", "--max-overshoot", limit});
        EXPECT_EQ(r.exit_code, 1) << limit; // no set overshoots that little
        // The text "run failed" must not appear for any regime.
        EXPECT_EQ(r.out.find("run failed"), std::string::npos) << limit << "\n" << r.out;
        EXPECT_NE(r.out.find("worst 5 % settling time: "), std::string::npos) << r.out;
        // "none" here would mean the worst settling time could not be found.
        EXPECT_EQ(r.out.find("worst 5 % settling time: none"), std::string::npos) << r.out;
    }
}

// Without --csv the robustness summary is plain text. Its labels must say that the worst overshoot
// and settling are taken over all samples, including those that miss.
TEST(CliRegimeTuning, TheRobustnessSaysItsWorstFiguresAreOverAllSamples) {
    const RunResult r = RunCli({"--tune-regimes", "--regimes", "3,6", "--spread", "10",
                                "--samples-per-regime", "16", "--seed", "3"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("worst overshoot of all, %"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("worst settling 5 % of all, s"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("those that miss included"), std::string::npos) << r.out;
}

// Every case must be rejected as wrong usage, as IsUsageError checks it. The cases cover tuning
// options given without --tune-regimes, and regime lists that are repeated, empty or hold an empty
// item or regime 8. They also cover unreadable or missing numbers, options that clash with tuning,
// check options without --robust or --schedule, and out-of-range check values.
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
        {"--robust"},
        {"--schedule", "--preset", "3"},
        {"--tune-regimes", "--check-seed", "3"},
        {"--tune-regimes", "--check-samples", "30"},
        {"--tune-regimes", "--min-share", "90"},
        {"--tune-regimes", "--robust=yes"},
        {"--tune-regimes", "--robust", "--check-seed", "x"},
        {"--tune-regimes", "--robust", "--check-seed", "-1"},
        {"--tune-regimes", "--robust", "--check-samples", "0"},
        {"--tune-regimes", "--schedule", "--check-samples", "1.5"},
        {"--tune-regimes", "--robust", "--min-share", "-1"},
        {"--tune-regimes", "--robust", "--min-share", "100.5"},
        {"--tune-regimes", "--robust", "--min-share", "nan"},
        {"--tune-regimes", "--robust", "--samples-per-regime", "0"},
        // A nominal schedule flies no tuning draws.
        {"--tune-regimes", "--schedule", "--samples-per-regime", "10"},
    };
    for (const auto& args : cases) {
        EXPECT_TRUE(testing::IsUsageError(RunCli(args)))
            << args.at(0) << " " << (args.size() > 1 ? args[1] : "");
    }
}

// The CSV rows of the first table of an output (up to an empty line).
std::vector<TRow> FirstTable(const std::string& out) {
    // If the output has no empty line, find gives npos and npos + 1 wraps to 0, so substr(0, 0) is
    // empty and gives no rows. Otherwise the + 1 keeps the line end of the table's last line.
    return Rows(out.substr(0, out.find("\n\n") + 1));
}

// Number text as the CSV writes it.
std::string Text(double x) {
    // Checks compare against CSV cells as text, so the expected number must go through this same
    // formatting.
    return FloatToStr(x, TFormatSettings{'.', ','});
}

TGearRatios RatiosOf(const TRow& row) {
    // Parses the set back from its printed cells, so the checks below fly the set exactly as
    // printed; the fourth member is left 0.
    return {ParseDouble(row.at("mu")), ParseDouble(row.at("iv")), ParseDouble(row.at("nu")), 0};
}

// Recomputes both shares on their own and requires exact equality with the printed ones. In the
// fresh check the second and third values match --check-samples 200 and --check-seed 9. In the
// tuning check they match --samples-per-regime 16 and --seed 4.
TEST(CliRobustTuning, PrintedSharesAreThoseOfAnIndependentCheckOfThePrintedSet) {
    // Shares of 200 and 16 draws are exact in number text.
    const RunResult r =
        RunCli({"--csv", "--tune-regimes", "--robust", "--regimes", "3,7", "--samples-per-regime",
                "16", "--seed", "4", "--check-samples", "200", "--check-seed", "9"});
    // Exit 1 is allowed because meeting depends on the draws; what is asserted is the agreement
    // with the independent check.
    ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 1) << r.err;
    const auto rows = Rows(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    // Only the first row's set is checked, and it is flown in both regimes, as one set for all.
    const TGearRatios ratios = RatiosOf(rows[0]);
    const auto fresh =
        RegimeRobustness(ratios, {3, 7}, TDesignRequirements{}, {20, 200, 9, 1}).value();
    const auto tuning =
        RegimeRobustness(ratios, {3, 7}, TDesignRequirements{}, {20, 16, 4, 1}).value();
    bool meets = true;
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("regime " + rows[k].at("regime"));
        EXPECT_EQ(rows[k].at("regime"), std::to_string(fresh[k].regime));
        // Exact equality after parsing holds because each share is a multiple of 100/N. With 200
        // draws that is 0.5 %, for example 191/200 = 95.5 %. With 16 draws it is 6.25 %.
        EXPECT_EQ(ParseDouble(rows[k].at("fresh_share_percent")), fresh[k].share_percent);
        EXPECT_EQ(ParseDouble(rows[k].at("tuning_share_percent")), tuning[k].share_percent);
        // The test takes 95 % as the share needed when --min-share is not given.
        meets = meets && rows[k].at("meets") == "yes" && fresh[k].share_percent >= 95;
    }
    // The fresh draws decide the exit status.
    EXPECT_EQ(r.exit_code, meets ? 0 : 1) << r.err;
}

// For a nominal and then a robust schedule, each regime's printed set is re-checked alone in its
// own regime. It must meet the requirements, match the printed worst 5 % settling time, and match
// the fresh share of 100 draws at seed 5.
TEST(CliRobustTuning, TheScheduleSetsMeetTheRequirementsInTheirRegimes) {
    for (const bool robust : {false, true}) {
        SCOPED_TRACE(robust ? "robust" : "nominal");
        std::vector<std::string> args = {"--csv", "--tune-regimes", "--schedule", "--check-samples",
                                         "100",   "--check-seed",   "5",          "--regimes"};
        // The robust searches are slower: fewer regimes and draws.
        const std::vector<int> regimes = robust ? std::vector{7, 3} : std::vector{7, 0, 3};
        args.push_back(robust ? "7,3" : "7,0,3");
        if (robust)
            args.insert(args.end(), {"--robust", "--samples-per-regime", "8"});
        const RunResult r = RunCli(args);
        ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 1) << r.err;
        // The output holds two tables split by an empty line: the per-regime sets, then the
        // designs compared.
        const auto rows = FirstTable(r.out);
        ASSERT_EQ(rows.size(), regimes.size()) << r.out;
        double worst_settling = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int regime = std::stoi(rows[k].at("regime"));
            SCOPED_TRACE("regime " + std::to_string(regime));
            EXPECT_EQ(regime, regimes[k]);
            const TRegimeTuning own = RegimeTuningOf(RatiosOf(rows[k]), {regime}, {});
            EXPECT_TRUE(own.meets);
            EXPECT_EQ(rows[k].at("meets"), "yes");
            ASSERT_TRUE(own.worst_settling_5_s);
            EXPECT_EQ(rows[k].at("settling_time_5_s"), Text(*own.worst_settling_5_s));
            const auto fresh =
                RegimeRobustness(RatiosOf(rows[k]), {regime}, {}, {20, 100, 5, 1}).value();
            EXPECT_EQ(ParseDouble(rows[k].at("fresh_share_percent")), fresh[0].share_percent);
            // Only a robust run flies tuning draws, so the tuning share cell is empty exactly when
            // robust is false.
            EXPECT_EQ(rows[k].at("tuning_share_percent").empty(), !robust);
            // The schedule's worst is the largest of the per-regime worsts, because each regime
            // flies its own set.
            worst_settling = std::max(worst_settling, *own.worst_settling_5_s);
        }
        // The designs compared, the schedule last with its own worst.
        const auto designs = Rows(r.out.substr(r.out.find("\n\n") + 2));
        ASSERT_EQ(designs.size(), 3u) << r.out;
        EXPECT_EQ(designs[0].at("design"), "closed_form");
        EXPECT_EQ(designs[1].at("design"), "fixed_set");
        EXPECT_EQ(designs[2].at("design"), "schedule");
        EXPECT_EQ(designs[2].at("worst_settling_time_5_s"), Text(worst_settling));
        // The closed form does not meet the requirements in every regime.
        EXPECT_EQ(designs[0].at("meets"), "no");
    }
}

// The same robust schedule runs on 1, 2 and 8 threads. Exit status, standard output and standard
// error must match the single-thread run byte for byte.
TEST(CliRobustTuning, TheOutputIsTheSameOnAnyNumberOfThreads) {
    // A robust schedule flies all three designs: the closed form, one set
    // for all (its summary) and the sets per regime.
    const std::vector<std::string> args = {
        "--tune-regimes",       "--schedule", "--robust",        "--regimes", "3,7",
        "--samples-per-regime", "8",          "--check-samples", "100"};
    std::vector<std::string> one = args;
    one.insert(one.end(), {"--threads", "1"});
    const RunResult first = RunCli(one);
    ASSERT_TRUE(first.exit_code == 0 || first.exit_code == 1) << first.err;
    for (const char* threads : {"2", "8"}) {
        std::vector<std::string> more = args;
        more.insert(more.end(), {"--threads", threads});
        const RunResult r = RunCli(more);
        EXPECT_EQ(r.exit_code, first.exit_code) << threads;
        EXPECT_EQ(r.out, first.out) << threads;
        EXPECT_EQ(r.err, first.err) << threads;
    }
}

TEST(CliRobustTuning, TheFreshDrawsDecideTheExitStatusAndAreNamed) {
    struct TCase {
        std::vector<std::string> args;
        int exit_code;
        std::string says; // on standard output, or standard error when it misses
    };
    // With --seed 6 and no --check-seed, the expected text names seed 7, so the fresh seed shown
    // is not the --seed value itself.
    const TCase cases[] = {
        // Without a spread every draw is the nominal aircraft, which meets.
        {{"--spread", "0", "--seed", "6"},
         0,
         "fresh draws: 50 aircraft per regime with C1 ... C5 drawn within +-0 % (seed 7)"},
        {{"--spread", "0", "--min-share", "100"},
         0,
         "least fresh share: 100 % (regime 3), reaches"},
        {{"--spread", "50", "--min-share", "100"},
         1,
         "pitchap-cli: the set does not meet the requirements: regime "},
    };
    for (const TCase& c : cases) {
        // The trace prints each case's extra arguments, so a failing case can be told apart.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args = {
            "--tune-regimes",       "--robust", "--regimes",       "3",
            "--samples-per-regime", "8",        "--check-samples", "50"};
        // A case's arguments come after the common ones.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunCli(args);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        // A run that meets must say the text on standard output; a run that misses must say it on
        // standard error.
        EXPECT_NE((c.exit_code == 0 ? r.out : r.err).find(c.says), std::string::npos)
            << r.out << r.err;
        if (c.exit_code == 1) {
            // A spread of 50 with a 100 % minimum share is expected to miss, and then standard
            // error must also state the share required.
            EXPECT_NE(r.err.find(" fresh draws meet every requirement (at least 100 %)"),
                      std::string::npos)
                << r.err;
        }
    }
}

} // namespace
} // namespace pitchap
