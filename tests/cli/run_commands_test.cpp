// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's runs over many designs: --monte-carlo gives the same bytes
// whatever the threads and shards, --merge gives the one-run summary, and
// --batch answers every line in input order.
#include "reference_data.h"
#include "run_cli.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pitchap {
namespace {

using testing::Lines;
using testing::ReadFileBytes;
using testing::RunCli;
using testing::RunResult;
using testing::TempFolder;

std::vector<std::string> MonteCarlo(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--monte-carlo", "701", "--preset", "2",
                                     "--seed",        "5",   "--spread", "80"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(RunCommands, MonteCarloIsTheSameBytesWhateverThreadsAndShardsAndMergeGivesOneRun) {
    for (const std::string locale : {"C.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(locale);
        TempFolder folder;
        // GIVEN one run on one thread, with its samples file
        const RunResult one =
            RunCli(MonteCarlo({"--threads", "1", "--samples", folder.File("one.csv")}), locale);
        ASSERT_EQ(one.exit_code, 0) << one.err;
        EXPECT_NE(one.out.find("samples                           701\n"), std::string::npos)
            << one.out;
        // WHEN the same run goes on three threads
        const RunResult three =
            RunCli(MonteCarlo({"--threads", "3", "--samples", folder.File("three.csv")}), locale);
        // THEN the summary and the samples file are the same bytes
        EXPECT_EQ(three.out, one.out);
        EXPECT_EQ(ReadFileBytes(folder.File("three.csv")), ReadFileBytes(folder.File("one.csv")));

        // WHEN it runs in three shards and the shards' files are merged (in any order)
        std::vector<std::string> rows;
        for (const char* shard : {"0/3", "1/3", "2/3"}) {
            const std::string file = folder.File(std::string("shard") + shard[0] + ".csv");
            ASSERT_EQ(RunCli(MonteCarlo({"--shard", shard, "--samples", file}), locale).exit_code,
                      0);
            const std::vector<std::string> lines = Lines(ReadFileBytes(file));
            rows.insert(rows.end(), lines.begin() + 2, lines.end());
        }
        const RunResult merged = RunCli({"--merge", folder.File("shard2.csv"),
                                         folder.File("shard0.csv"), folder.File("shard1.csv")},
                                        locale);
        // THEN the merge prints the one run's summary, and the shards hold its samples
        ASSERT_EQ(merged.exit_code, 0) << merged.err;
        EXPECT_EQ(merged.out, one.out);
        std::vector<std::string> all = Lines(ReadFileBytes(folder.File("one.csv")));
        all.erase(all.begin(), all.begin() + 2);
        std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
            return std::stoull(a) < std::stoull(b);
        });
        EXPECT_EQ(rows, all);
        // and so does the CSV form
        const RunResult csv = RunCli(MonteCarlo({"--csv"}), locale);
        const RunResult merged_csv = RunCli({"--csv", "--merge", folder.File("shard0.csv"),
                                             folder.File("shard1.csv"), folder.File("shard2.csv")},
                                            locale);
        EXPECT_EQ(merged_csv.out, csv.out);
    }
}

TEST(RunCommands, MergeRefusesAnIncompleteOrMixedSetOfShards) {
    TempFolder folder;
    ASSERT_EQ(RunCli(MonteCarlo({"--shard", "0/2", "--samples", folder.File("a.csv")})).exit_code,
              0);
    ASSERT_EQ(RunCli({"--monte-carlo", "701", "--preset", "2", "--seed", "6", "--spread", "80",
                      "--shard", "1/2", "--samples", folder.File("b.csv")})
                  .exit_code,
              0);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--merge", folder.File("a.csv")},
             {"--merge", folder.File("a.csv"), folder.File("b.csv")},
             {"--merge", folder.File("a.csv"), folder.File("a.csv")},
             {"--merge", folder.File("missing.csv")}}) {
        const RunResult r = RunCli(args);
        EXPECT_EQ(r.exit_code, 1) << args.back();
        EXPECT_TRUE(r.err.starts_with("pitchap-cli: ")) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(RunCommands, BatchAnswersEveryLineInInputOrder) {
    // GIVEN 30 lines: designs, errors of every kind, a comment and a blank line
    TempFolder folder;
    std::string input = "# regimes and faults\n\n";
    std::vector<std::string> expected;
    const std::string good = "0.762\t15.45 2.83 0.841 0.309";
    for (int i = 0; i < 6; ++i) {
        input += good + "  # preset 0\n";
        input += "1 0.1 1 1 1\n";
        input += "-2.2 0.3 -2.7 -0.1 -2.9\n";
        input += "1 2 3\n";
        input += "x 1 1 1 1\n";
    }
    std::ofstream(folder.File("in.txt")) << input;
    // WHEN the batch runs on three threads
    const RunResult r = RunCli({"--batch", folder.File("in.txt"), "--threads", "3"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> rows = Lines(r.out);
    // THEN the header, then one row per design line, numbered as in the file
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], "line,preset,C1,C2,C3,C4,C5,mu,iv,nu,Tnu,peak,peak_time_s,overshoot_percent,"
                       "rise_time_s,reach_time_s,settling_time_5_s,settling_time_2_s,final_value,"
                       "nan_from_s,error");
    const std::string preset0 = Lines(RunCli({"--csv", "--preset", "0"}).out)[1].substr(1);
    for (int i = 0; i < 6; ++i) {
        const int line = 3 + 5 * i;
        const auto row = [&](int k) { return rows[static_cast<std::size_t>(1 + 5 * i + k)]; };
        EXPECT_EQ(row(0), std::to_string(line) + "," + preset0 + ",");
        EXPECT_EQ(row(1), std::to_string(line + 1) +
                              ",,1,0.1,1,1,1,,,,,,,,,,,,,,Invalid floating point operation");
        EXPECT_EQ(row(2), std::to_string(line + 2) +
                              ",,-2.2,0.3,-2.7,-0.1,-2.9,,,,,,,,,,,,,,Floating point overflow");
        EXPECT_EQ(row(3), std::to_string(line + 3) +
                              ",,,,,,,,,,,,,,,,,,,,\"expected five coefficients, got 3\"");
        EXPECT_EQ(row(4), std::to_string(line + 4) +
                              ",,,,,,,,,,,,,,,,,,,,\"\"\"x\"\" is an invalid float\"");
    }
    // and where the decimal separator is ',', ';' also separates the numbers
    std::ofstream(folder.File("ru.txt")) << "0,762;15,45;2,83 0,841\t0,309\n";
    const RunResult ru = RunCli({"--batch", folder.File("ru.txt")}, "ru_RU.UTF-8");
    EXPECT_EQ(Lines(ru.out).at(1).substr(0, 33), "1;;0,762;15,45;2,83;0,841;0,309;2");
    // and a response that turns into NaN has no peak, and says from when
    std::ofstream(folder.File("nan.txt")) << "1 1 1 nan 1\n";
    EXPECT_TRUE(Lines(RunCli({"--batch", folder.File("nan.txt")}).out)
                    .at(1)
                    .ends_with(",,,,,,,,Nan,0.02,"));
    // and input that cannot be read is the only failure
    const RunResult missing = RunCli({"--batch", folder.File("missing.txt")});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_TRUE(missing.err.starts_with("pitchap-cli: cannot read ")) << missing.err;
}

TEST(RunCommands, BatchGivesALineLongerThanItsLimitAnErrorRowAndGoesOn) {
    // GIVEN lines just within (with a CR LF line end) and beyond 4096 bytes
    // before their comment, a long comment, and a last line of a megabyte of
    // NUL bytes
    TempFolder folder;
    const std::string good = "0.762 15.45 2.83 0.841 0.309";
    const std::string longest = good + std::string(4096 - good.size(), ' ');
    std::ofstream(folder.File("in.txt"))
        << longest + "\r\n" + longest + " \n" + good + " #" + std::string(100000, 'c') + "\n" +
               std::string(4097, '7') + "\n" + good + "\n" + std::string(1000000, '\0');
    // WHEN the batch runs
    const RunResult r = RunCli({"--batch", folder.File("in.txt")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> rows = Lines(r.out);
    // THEN each line beyond the limit is an error row that says so, and the
    // lines after it are read as they are
    ASSERT_EQ(rows.size(), 7u);
    const std::string preset0 = Lines(RunCli({"--csv", "--preset", "0"}).out)[1].substr(1);
    const std::string too_long =
        ",,,,,,,,,,,,,,,,,,,,the line is longer than 4096 bytes (a comment not counted)";
    const std::string expected[] = {"1," + preset0 + ",", "2" + too_long,
                                    "3," + preset0 + ",", "4" + too_long,
                                    "5," + preset0 + ",", "6" + too_long};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(rows[i + 1], expected[i]);
}

TEST(RunCommands, WrongUseOfTheRunOptionsExitsTwo) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--monte-carlo", "0", "--preset", "0"},
             {"--monte-carlo", "10"},
             {"--monte-carlo", "10", "--all-presets"},
             {"--monte-carlo", "10", "--preset", "0", "--out", "/tmp"},
             {"--monte-carlo", "10", "--preset", "0", "--shard", "3/3"},
             {"--monte-carlo", "10", "--preset", "0", "--spread", "-1"},
             {"--monte-carlo", "10", "--preset", "0", "--seed", "x"},
             {"--spread", "5", "--preset", "0"},
             {"--batch", "in.txt", "--preset", "0"},
             {"--batch", "in.txt", "--threads", "0"},
             {"--batch", "in.txt", "--merge", "a.csv"},
             {"--merge"},
             // counts that cannot be run
             {"--monte-carlo", "18446744073709551615", "--preset", "0"},
             {"--monte-carlo", "18446744073709551105", "--preset", "0"},
             {"--monte-carlo", "1", "--preset", "0", "--threads", "257"},
             {"--monte-carlo", "1", "--preset", "0", "--threads", "2147483647"},
             {"--batch", "in.txt", "--threads", "4000"},
             // no file named
             {"--monte-carlo", "1", "--preset", "0", "--samples", ""},
             {"--monte-carlo", "1", "--preset", "0", "--samples", "-"},
             {"--monte-carlo", "1", "--preset", "0", "--samples="},
             {"--batch", ""},
             {"--preset", "0", "--out", ""}}) {
        EXPECT_TRUE(testing::IsUsageError(RunCli(args))) << ::testing::PrintToString(args);
    }
}

} // namespace
} // namespace pitchap
