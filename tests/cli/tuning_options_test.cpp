// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli with gear ratios set by hand and its tuning views, as a user
// runs them: the values used everywhere they go, the robustness columns of
// --analysis, the root locus, the stability ranges and the frequency
// response, and the combinations that are wrong usage.
#include "reference_data.h"
#include "run_cli.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pitchap {
namespace {

using testing::Cells;
using testing::Lines;
using testing::ParseDouble;
using testing::ReadFileBytes;
using testing::RunCli;
using testing::RunResult;

// The rows of a CSV output by column name.
std::vector<std::map<std::string, std::string>> Rows(const std::string& out, char sep = ',') {
    // The first line gives the column names and each later line becomes one map from name to cell.
    // An empty output gives no rows, so a caller's .at(0) then throws std::out_of_range and fails
    // the test.
    const std::vector<std::string> lines = Lines(out);
    std::vector<std::map<std::string, std::string>> rows;
    if (lines.empty())
        return rows;
    const auto names = Cells(lines[0], sep);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto cells = Cells(lines[i], sep);
        // A row with a different number of cells fails the test but is still kept, filled only for
        // the columns that both the header and the row have. If the header repeats a name, the
        // later cell wins.
        EXPECT_EQ(cells.size(), names.size()) << lines[i];
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k)
            row[names[k]] = cells[k];
        rows.push_back(row);
    }
    return rows;
}

double Number(const std::string& text) {
    return ParseDouble(text);
}

TEST(CliGearRatios, TheValuesSetAreUsedInEveryMode) {
    // One design, in both decimal separators and both option forms.
    const RunResult dot = RunCli({"--csv", "--preset", "0", "--iv", "23.8017", "--nu=0.5"});
    ASSERT_EQ(dot.exit_code, 0) << dot.err;
    // The first data row; a single design prints one row after the header.
    const auto row = Rows(dot.out).at(0);
    // mu is not set by hand here, so it keeps the designed value, printed to 15 significant
    // digits.
    EXPECT_EQ(row.at("mu"), "2.67311085503143"); // as designed
    EXPECT_EQ(row.at("iv"), "23.8017");
    EXPECT_EQ(row.at("nu"), "0.5");
    // Tnu is iv / nu: 23.8017 / 0.5 = 47.6034.
    EXPECT_EQ(row.at("Tnu"), "47.6034");
    const RunResult comma =
        RunCli({"--csv", "--preset", "0", "--iv=23,8017", "--nu", "0,5"}, "ru_RU.UTF-8");
    ASSERT_EQ(comma.exit_code, 0) << comma.err;
    EXPECT_EQ(Rows(comma.out, ';').at(0).at("iv"), "23,8017");
    // The response is that of the values used: another one than the design's.
    EXPECT_NE(row.at("peak"), Rows(RunCli({"--csv", "--preset", "0"}).out).at(0).at("peak"));
    // Giving preset 0's five coefficients by position with the same hand-set iv and nu must give
    // exactly the same peak text.
    EXPECT_EQ(Rows(RunCli({"--csv", "0.762", "15.45", "2.83", "0.841", "0.309", "--iv", "23.8017",
                           "--nu", "0.5"})
                       .out)
                  .at(0)
                  .at("peak"),
              row.at("peak"));

    // Every regime flies the same hand-set mu with its own iv and nu.
    const RunResult all = RunCli({"--csv", "--all-presets", "--mu", "2"});
    ASSERT_EQ(all.exit_code, 0) << all.err;
    const auto rows = Rows(all.out);
    ASSERT_EQ(rows.size(), 8u);
    for (const auto& r : rows)
        EXPECT_EQ(r.at("mu"), "2");
    EXPECT_NE(rows[0].at("iv"), rows[1].at("iv"));

    // Monte Carlo runs the samples with the values used.
    const RunResult mc = RunCli({"--csv", "--monte-carlo", "50", "--seed", "1", "--preset", "0",
                                 "--mu", "-1.5", "--nu", "0.25"});
    ASSERT_EQ(mc.exit_code, 0) << mc.err;
    const auto summary = Rows(mc.out).at(0);
    EXPECT_EQ(summary.at("mu"), "-1.5");
    EXPECT_EQ(summary.at("nu"), "0.25");
    // Only nu is set, so iv stays the designed one: 31.7355844922975 × 0.25 gives a designed iv of
    // about 7.9339.
    EXPECT_EQ(summary.at("Tnu"), "31.7355844922975"); // the designed iv / 0.25
    // With mu = -1.5, the summary's count of settled samples is expected to be zero.
    EXPECT_EQ(summary.at("settled"), "0");
}

TEST(CliGearRatios, TnuOfTheRatiosSetIsFormedByCheckedArithmetic) {
    // Tnu = iv / nu is shown and saved: a quotient that is no number is the
    // design's arithmetic error, in every mode that shows it, and no file is written.
    testing::TempFolder folder;
    // Each case pairs a command line with the exact stderr text expected for it.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--preset", "0", "--nu", "0"}, "Floating point division by zero\n"},
        {{"--preset", "0", "--nu", "-0", "--out", folder.path().string()},
         "Floating point division by zero\n"},
        {{"--analysis", "--preset", "0", "--nu=0"}, "Floating point division by zero\n"},
        {{"--csv", "--all-presets", "--nu", "0"}, "Floating point division by zero\n"},
        {{"--monte-carlo", "10", "--seed", "1", "--preset", "0", "--nu", "-0"},
         "Floating point division by zero\n"},
        {{"--preset", "0", "--iv", "0", "--nu", "-0"}, "Invalid floating point operation\n"},
        {{"--preset", "0", "--iv", "1e300", "--nu", "1e-300"}, "Floating point overflow\n"},
    };
    // Every failing case must exit with 1, print nothing on stdout and write exactly the
    // arithmetic error's message. Worked numbers: nu = 0 or -0 divides by zero; 0 / -0 is not a
    // number, so it is an invalid operation; 1e300 / 1e-300 = 1e600 is beyond a double, so it
    // overflows.
    for (const auto& [args, error] : cases) {
        const RunResult r = RunCli(args);
        EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(args);
        EXPECT_EQ(r.err, error) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
    }
    // The --out case fails before writing, so the temporary folder must still be empty.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // The views of the loop show no Tnu and take nu = 0.
    const RunResult ranges = RunCli({"--stability-ranges", "--preset", "0", "--nu", "-0"});
    EXPECT_EQ(ranges.exit_code, 0) << ranges.err;
    EXPECT_NE(ranges.out.find("\nnu  0\n"), std::string::npos) << ranges.out;
}

TEST(CliGearRatios, TheFilesHoldTheValuesUsed) {
    testing::TempFolder folder;
    const RunResult r =
        RunCli({"--preset", "0", "--mu", "5.34622", "--iv", "3.96695", "--out", folder.path()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The report and point files are expected under these fixed names in the --out folder, with
    // CRLF line ends.
    const std::string report = ReadFileBytes(folder.File("123.txt"));
    EXPECT_NE(report.find("muv = 5.34622\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("iv = 3.96695\r\n"), std::string::npos);
    // nu is not set, so the report holds the designed value. Tnu = 3.96695 / 0.600516597555499 ≈
    // 6.60589568406289.
    EXPECT_NE(report.find("nuv = 0.600516597555499\r\n"), std::string::npos);
    EXPECT_NE(report.find("Tnu = 6.60589568406289\r\n"), std::string::npos) << report;
    const std::string points = ReadFileBytes(folder.File("456.txt"));
    const RunResult csv = RunCli({"--csv", "--preset", "0", "--mu", "5.34622", "--iv", "3.96695"});
    // The last sample of the file is the final value of the response printed.
    const std::string final_value = Rows(csv.out).at(0).at("final_value");
    // Sample 10000 is written as its index, four spaces and the same 15-digit text that the CSV
    // prints as final_value, so the match is textual.
    EXPECT_NE(points.find("10000    " + final_value + "\r\n"), std::string::npos);
}

TEST(CliGearRatios, AnalysisAddsTheRobustnessFigures) {
    const std::vector<std::string> names = {"sensitivity_peak",      "sensitivity_peak_rad_s",
                                            "complementary_peak",    "complementary_peak_rad_s",
                                            "disk_margin",           "disk_gain_margin_db",
                                            "disk_phase_margin_deg", "peak_command"};
    // Rows of tuning.tsv: regime 0 with iv tripled (stable, peaks inside),
    // as designed (Ms reached only at w = inf) and with nu x300 (unstable).
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected; // empty: an empty cell
    };
    // Case one uses 3 × 7.9339 = 23.8017 for iv. The third case's nu, 180.155, is about 300 ×
    // 0.600517.
    const Case cases[] = {
        {{"--iv", "23.8017", "--mu", "2.67311", "--nu", "0.600517"},
         {"1.0913453257350987", "14.336781935762144", "1.2417051378605668", "7.974793384151936",
          "1.079496160958702", "10.489081258169229", "56.71573977527404", "23.8017"}},
        {{},
         {"1", "inf", "1.0333212082285077", "0.1032132275748727", "1.7150911753099267",
          "22.305271509192117", "81.22918783587588", "7.933896123074364"}},
        {{"--mu", "2.67311", "--iv", "7.9339", "--nu", "180.155"},
         {"", "", "", "", "", "", "", "2.4637290122452213e+39"}},
    };
    for (const Case& c : cases) {
        // Each case's options are appended after the common arguments, so a case with no options
        // runs the plain design.
        std::vector<std::string> args = {"--csv", "--analysis", "--preset", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunCli(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string header = Lines(r.out).at(0);
        EXPECT_TRUE(header.ends_with(",exact_final_value,sensitivity_peak,sensitivity_peak_rad_s,"
                                     "complementary_peak,complementary_peak_rad_s,disk_margin,"
                                     "disk_gain_margin_db,disk_phase_margin_deg,peak_command"))
            << header;
        const auto row = Rows(r.out).at(0);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& got = row.at(names[i]);
            const std::string& want = c.expected[i];
            // Empty cells and "inf" are compared as text. A value that unexpectedly comes out
            // empty also fails here with its column named, instead of being parsed.
            if (want.empty() || want == "inf" || got.empty()) {
                EXPECT_EQ(got, want) << names[i];
                continue;
            }
            // Number text has 15 significant digits; the reference places
            // a peak's frequency to about 1e-7.
            const double tolerance = names[i].ends_with("_rad_s") ? 1e-6 : 1e-13;
            EXPECT_NEAR(Number(got), Number(want), tolerance * std::fabs(Number(want)))
                << names[i] << " " << got;
        }
    }
    // In text mode the unstable design shows "none" for the disk margin and Ms. The peak command
    // is still printed, just as the CSV fills only peak_command.
    const RunResult text = RunCli({"--analysis", "--preset", "0", "--nu", "180.155"});
    EXPECT_NE(text.out.find("\ndisk margin                 none\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nsensitivity peak Ms         none\n"), std::string::npos);
    EXPECT_NE(text.out.find("\npeak command per unit step  "), std::string::npos);
}

TEST(CliTuningViews, RootLocus) {
    const RunResult r = RunCli({"--csv", "--preset", "0", "--root-locus", "nu"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Four poles give a real and an imaginary column each, between the swept value and the
    // stability flag.
    EXPECT_EQ(Lines(r.out).at(0), "gain_value,pole1_re,pole1_im,pole2_re,pole2_im,pole3_re,"
                                  "pole3_im,pole4_re,pole4_im,stable");
    const auto rows = Rows(r.out);
    ASSERT_GE(rows.size(), 200u);
    EXPECT_EQ(rows.front().at("gain_value"), "0");
    EXPECT_EQ(rows.front().at("stable"), "no"); // nu = 0: a pole at the origin
    // The sweep of nu ends at 10 × the designed 0.600516597555499.
    EXPECT_EQ(rows.back().at("gain_value"), "6.00516597555499");
    int stable = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            // Swept values must rise strictly from row to row.
            EXPECT_LT(Number(rows[i - 1].at("gain_value")), Number(rows[i].at("gain_value")));
        }
        // Sorted by real part, the most negative first.
        for (int p = 2; p <= 4; ++p)
            EXPECT_LE(Number(rows[i].at("pole" + std::to_string(p - 1) + "_re")),
                      Number(rows[i].at("pole" + std::to_string(p) + "_re")));
        stable += rows[i].at("stable") == "yes";
    }
    // Only the first row, at nu = 0, may be unstable.
    EXPECT_EQ(stable, static_cast<int>(rows.size()) - 1); // 0 < nu <= 6 is stable

    // iv set by hand far beyond its range reaches a boundary inside the span.
    const auto beyond =
        Rows(RunCli({"--csv", "--preset", "0", "--nu", "180.155", "--root-locus", "iv"}).out);
    ASSERT_GE(beyond.size(), 200u);
    EXPECT_EQ(beyond.front().at("stable"), "no");
    EXPECT_EQ(beyond.back().at("stable"), "yes");
    const auto text = RunCli({"--preset", "0", "--root-locus", "mu"});
    // The span of mu also runs from 0 to 10 × its value: 10 × 2.67311085503143 = 26.7311085503143.
    EXPECT_NE(text.out.find("root locus of mu from 0 to 26.7311085503143"), std::string::npos)
        << text.out.substr(0, 400);
}

TEST(CliTuningViews, ARootLocusSpansTheRatiosOwnValueOrIsRefused) {
    const struct {
        std::vector<std::string> args;
        std::string own;
    } spans[] = {
        {{"--root-locus", "mu"}, "2.67311085503143"},
        {{"--root-locus", "iv", "--iv", "23.8017"}, "23.8017"},
        {{"--root-locus", "nu", "--nu", "-0.25"}, "-0.25"},
        {{"--root-locus", "mu", "--mu", "0"}, "0"},             // to 10 times the designed mu
        {{"--root-locus", "mu", "--mu", "1.7e307"}, "1.7E307"}, // 10 times it still a double
    };
    for (const auto& [args, own] : spans) {
        std::vector<std::string> all = {"--csv", "--preset", "0"};
        all.insert(all.end(), args.begin(), args.end());
        const RunResult r = RunCli(all);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const auto rows = Rows(r.out);
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
            return row.at("gain_value") == own;
        })) << ::testing::PrintToString(args);
    }
    // 10 times the value is beyond the doubles: no span can hold it.
    for (const std::string mu : {"1e308", "-1e308"}) {
        const RunResult r = RunCli({"--preset", "0", "--mu", mu, "--root-locus", "mu"});
        EXPECT_TRUE(testing::IsUsageError(r)) << mu;
        EXPECT_TRUE(r.err.starts_with("pitchap-cli: --root-locus mu: the span from 0 to 10 times " +
                                      std::string(mu[0] == '-' ? "-" : "") +
                                      "1E308 is beyond the largest number\n"))
            << r.err;
    }
}

TEST(CliTuningViews, StabilityRanges) {
    const RunResult ranges = RunCli({"--csv", "--stability-ranges", "--preset", "0", "--mu",
                                     "-1.33656", "--iv", "7.9339", "--nu", "0.600517"});
    ASSERT_EQ(ranges.exit_code, 0) << ranges.err;
    // tuning.tsv: mu from -0.48095128792981 on; iv and nu never stable with mu < 0 there.
    EXPECT_EQ(ranges.out, "gear_ratio,from,to\n"
                          "mu,-0.480951287929812,inf\n");
    const RunResult designed = RunCli({"--csv", "--stability-ranges", "--preset", "0"});
    EXPECT_EQ(designed.out, "gear_ratio,from,to\n"
                            "mu,-0.480951328377454,inf\n"
                            "iv,-0.444675897594408,inf\n"
                            "nu,0,118.438910896398\n");
    const RunResult comma = RunCli({"--csv", "--stability-ranges", "--preset", "0"}, "ru_RU.UTF-8");
    // The fourth line is the nu row: ';' separates the cells and ',' marks the decimal.
    EXPECT_EQ(Lines(comma.out).at(3), "nu;0;118,438910896398");
    const RunResult text =
        RunCli({"--stability-ranges", "--preset", "0", "--mu", "-1.33656", "--iv", "7.9339"});
    EXPECT_NE(text.out.find("\niv          7.9339             never stable"), std::string::npos)
        << text.out;
}

TEST(CliTuningViews, FrequencyResponse) {
    const RunResult r =
        RunCli({"--csv", "--frequency-response", "0.762", "15.45", "2.83", "0.841", "0.309"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Lines(r.out).at(0), "omega_rad_s,l_re,l_im,l_mag_db,l_phase_deg,s_mag_db,t_mag_db");
    const auto rows = Rows(r.out);
    // The sweep has 400 points, from 0.001 to 1000 rad/s.
    ASSERT_EQ(rows.size(), 400u);
    EXPECT_EQ(rows.front().at("omega_rad_s"), "0.001");
    EXPECT_EQ(rows.back().at("omega_rad_s"), "1000");
    // The phase must not jump by 180 degrees or more between neighbouring points, so a wrap by 360
    // must not show.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(
            std::fabs(Number(rows[i].at("l_phase_deg")) - Number(rows[i - 1].at("l_phase_deg"))),
            180.0);
    const RunResult text = RunCli({"--frequency-response", "--preset", "1"});
    // The text view prints six lines before the 400 points.
    EXPECT_EQ(Lines(text.out).size(), 3u + 1u + 1u + 1u + 400u) << text.out.substr(0, 300);
}

TEST(CliTuningViews, AFrequencyResponseThatCannotBeEvaluatedIsAnError) {
    const struct {
        std::vector<std::string> args;
        std::string omega;
    } cases[] = {
        {{"--preset", "0", "--mu", "1e308"}, "0.001"},
        {{"--preset", "0", "--nu", "1e308"}, "0.001"},
        {{"--preset", "0", "--mu", "1e300"}, "406.464439570963"}, // L overflows at high w only
        {{"nan", "1", "1", "1", "1"}, "0.001"},
    };
    for (const auto& [args, omega] : cases) {
        // Text and CSV mode must fail alike: exit 1, nothing on stdout and the same message.
        for (const bool csv : {false, true}) {
            std::vector<std::string> all = {"--frequency-response"};
            if (csv)
                all.push_back("--csv");
            all.insert(all.end(), args.begin(), args.end());
            const RunResult r = RunCli(all);
            EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(all);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "pitchap-cli: the loop cannot be evaluated: L(jω) is not a finite "
                             "number at ω = " +
                                 omega + " rad/s\n");
        }
    }
}

TEST(CliTuningViews, WrongUsage) {
    // Each case is refused as usage. Among them are a ratio set in modes that take none, a value
    // that is not a finite number or is missing, Tnu as a locus parameter, views that cannot be
    // combined, ranges without a design, and a value given to a flag.
    const std::vector<std::string> cases[] = {
        {"--cross-regimes", "--mu", "2"},
        {"--batch", "-", "--iv", "2"},
        {"--merge", "a.csv", "--nu", "1"},
        {"--preset", "0", "--mu", "abc"},
        {"--preset", "0", "--mu", "inf"},
        {"--preset", "0", "--mu"},
        {"--preset", "0", "--root-locus", "Tnu"},
        {"--preset", "0", "--root-locus", "mu", "--stability-ranges"},
        {"--all-presets", "--frequency-response"},
        {"--preset", "0", "--stability-ranges", "--analysis"},
        {"--preset", "0", "--stability-ranges", "--out", "/tmp"},
        {"--preset", "0", "--monte-carlo", "10", "--frequency-response"},
        {"--stability-ranges"},
        {"--preset", "0", "--stability-ranges=yes"},
    };
    for (const auto& args : cases) {
        EXPECT_TRUE(testing::IsUsageError(RunCli(args))) << args.at(0) << " " << args.at(1);
    }
    // A design that fails is an error, whatever is set by hand.
    const RunResult failed =
        RunCli({"--stability-ranges", "0.762", "-15.45", "2.83", "0.841", "0.309", "--mu", "1"});
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_EQ(failed.err, "Invalid floating point operation\n");
}

} // namespace
} // namespace pitchap
