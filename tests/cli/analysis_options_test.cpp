// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --analysis and --cross-regimes as a user runs them: the
// columns, the values, a design whose Euler run fails, and designs at the
// edges.
#include "reference_data.h"
#include "run_cli.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pitchap {
namespace {

using testing::Cells;
using testing::Lines;
using testing::ParseDouble;
using testing::RunCli;
using testing::RunResult;

// The one data row of a CSV output, by column name.
std::map<std::string, std::string> OnlyRow(const RunResult& r) {
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines.size(), 2u) << r.out;
    if (lines.size() < 2)
        return {};
    const auto names = Cells(lines[0], ','), cells = Cells(lines[1], ',');
    EXPECT_EQ(names.size(), cells.size()) << lines[1];
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i)
        row[names[i]] = cells[i];
    return row;
}

TEST(CliAnalysis, CsvAddsTheAnalysisColumnsInOrder) {
    const RunResult plain = RunCli({"--csv", "--preset", "0"});
    const RunResult r = RunCli({"--csv", "--analysis", "--preset", "0"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::string expected = Lines(plain.out).at(0);
    for (int i = 1; i <= 4; ++i)
        for (const char* part : {"re", "im", "zeta", "wn_rad_s"})
            expected += ",pole" + std::to_string(i) + "_" + part;
    expected += ",stable,gain_margin_db,phase_crossover_rad_s,phase_margin_deg,"
                "gain_crossover_rad_s,delay_margin_s,euler_growth,euler_max_error,"
                "exact_peak,exact_peak_time_s,exact_overshoot_percent,exact_rise_time_s,"
                "exact_reach_time_s,exact_settling_time_5_s,exact_settling_time_2_s,"
                "exact_final_value,sensitivity_peak,sensitivity_peak_rad_s,complementary_peak,"
                "complementary_peak_rad_s,disk_margin,disk_gain_margin_db,"
                "disk_phase_margin_deg,peak_command";
    EXPECT_EQ(Lines(r.out).at(0), expected);
    // The Euler columns are those of the plain run.
    EXPECT_TRUE(Lines(r.out).at(1).starts_with(Lines(plain.out).at(1) + ","));
}

// Regime 0, its elevator reversed, and a loop too fast for the Euler step:
// full 15-digit number text, "inf" for an infinite margin, an empty field
// for what does not exist.
TEST(CliAnalysis, CsvValuesOfStableUnstableAndEulerDivergingDesigns) {
    struct Case {
        std::vector<std::string> coefficients;
        int exit_code;
        std::string error;
        std::map<std::string, std::string> cells; // exact texts
        std::map<std::string, double> numbers;    // reference values, within 1e-9
    } cases[] = {
        {{"0.762", "15.45", "2.83", "0.841", "0.309"},
         0,
         "",
         {{"stable", "yes"},
          {"gain_margin_db", "inf"},
          {"phase_crossover_rad_s", ""},
          {"exact_peak_time_s", "9.37"}},
         {{"pole1_re", -4.4874333528392585},
          {"pole4_re", -0.0848801203296501},
          {"phase_margin_deg", 81.29254391178982},
          {"delay_margin_s", 0.1506259210016846},
          {"euler_max_error", 0.008815453461677558}}},
        {{"0.762", "15.45", "-2.83", "0.841", "0.309"},
         0,
         "",
         {{"stable", "no"}, {"delay_margin_s", ""}, {"settling_time_5_s", ""}},
         {{"gain_margin_db", -12.998199430802586}, {"phase_margin_deg", -74.47984477746706}}},
        {{"0.879", "12620", "2504", "1.41", "0.356"},
         1,
         "Floating point overflow\n",
         {{"stable", "yes"},
          {"peak", ""},
          {"final_value", ""},
          {"euler_max_error", ""},
          {"mu", "0.0897955584684689"}},
         {{"euler_growth", 1.1414556822501774}, {"gain_crossover_rad_s", 275.4824320692446}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coefficients[1] + " " + c.coefficients[2]);
        std::vector<std::string> args = {"--csv", "--analysis", "--"};
        args.insert(args.end(), c.coefficients.begin(), c.coefficients.end());
        const RunResult r = RunCli(args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.error);
        const auto row = OnlyRow(r);
        for (const auto& [name, text] : c.cells)
            EXPECT_EQ(row.at(name), text) << name;
        for (const auto& [name, value] : c.numbers)
            EXPECT_NEAR(ParseDouble(row.at(name)), value, 1e-9 * std::fabs(value)) << name;
    }
}

TEST(CliAnalysis, ALoopBeyondTheDoublesHasNoCrossoverAndTheSameFiguresEachRun) {
    // GIVEN a mu whose loop overflows: its margins' polynomials are not finite
    const std::vector<std::string> args = {"--csv", "--preset", "0", "--analysis", "--mu", "1e308"};
    const RunResult first = RunCli(args), second = RunCli(args);
    // THEN the run's error is said once, and the figures do not depend on the run
    EXPECT_EQ(first.exit_code, 1);
    EXPECT_EQ(first.err, "Floating point overflow\n");
    EXPECT_EQ(first.out, second.out);
    const std::vector<std::string> lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> names = Cells(lines[0], ','), cells = Cells(lines[1], ',');
    ASSERT_EQ(names.size(), cells.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "gain_crossover_rad_s" || names[i] == "phase_crossover_rad_s") {
            EXPECT_EQ(cells[i], "") << names[i];
        }
    }
}

TEST(CliAnalysis, TextOfAFailedEulerRunStillShowsTheAnalysis) {
    const RunResult r = RunCli({"--analysis", "0.879", "12620", "2504", "1.41", "0.356"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "Floating point overflow\n");
    for (const char* line :
         {"peak                  run failed\n", "stable                      yes\n",
          "largest Euler error         none\n", "exact settling time 5 %, s  2.26\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
    // Without --analysis the failed run prints nothing, as before.
    const RunResult plain = RunCli({"0.879", "12620", "2504", "1.41", "0.356"});
    EXPECT_EQ(plain.exit_code, 1);
    EXPECT_EQ(plain.out, "");
}

// Designs at the edges: a loop that cannot be evaluated (mu = 1e308), a
// pole within rounding of the axis (nu = 1e-16, 1e-320: stable by the
// Hurwitz test, as in --stability-ranges), and a loop that crosses 0 dB
// three times, whose delay margin is set at its last crossover. Expected
// values from exact rational arithmetic
// (tests/core/tuning/stability_verdicts_reference.py) and, for the margins,
// from tests/core/analysis/delay_margin_reference.py.
TEST(CliAnalysis, FiguresAtTheEdgesAreNoneOrDecidedAsEverywhereElse) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> cells; // exact texts
        std::map<std::string, double> numbers;    // within 1e-9
    } cases[] = {
        {{"--preset", "0", "--mu", "1e308"},
         {{"stable", "yes"},
          {"gain_margin_db", ""},
          {"phase_margin_deg", ""},
          {"gain_crossover_rad_s", ""},
          {"delay_margin_s", ""},
          {"euler_growth", ""},
          {"exact_peak", ""},
          {"exact_peak_time_s", ""},
          {"exact_overshoot_percent", ""},
          {"exact_final_value", ""},
          {"sensitivity_peak", ""},
          {"disk_margin", ""}},
         {}},
        {{"--preset", "0", "--nu", "1e-16"},
         {{"stable", "yes"}, {"sensitivity_peak", "1"}},
         {{"phase_margin_deg", 81.33770527874732},
          {"gain_crossover_rad_s", 9.434429687984608},
          {"delay_margin_s", 0.15047128550217342}}},
        {{"--mu", "2.43195", "--iv", "1.04798", "--nu", "0.538995", "--", "0.412089", "11.0267",
          "3.59755", "1.1626", "0.360347"},
         {{"stable", "yes"}},
         {{"phase_margin_deg", 92.4038653429528},
          {"gain_crossover_rad_s", 0.4221394179121739},
          {"delay_margin_s", 0.16694755153801324}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[3]);
        std::vector<std::string> args = {"--csv", "--analysis"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto row = OnlyRow(RunCli(args));
        for (const auto& [name, text] : c.cells)
            EXPECT_EQ(row.at(name), text) << name;
        for (const auto& [name, value] : c.numbers)
            EXPECT_NEAR(ParseDouble(row.at(name)), value, 1e-9 * std::fabs(value)) << name;
    }
    // nu = 1e-320 is stable too (the core's stability tests show it in every
    // view), but Tnu = iv / nu is beyond the doubles: the design's checked
    // arithmetic refuses it before any figure is printed.
    const RunResult tiny = RunCli({"--analysis", "--preset", "0", "--nu", "1e-320"});
    EXPECT_EQ(tiny.exit_code, 1);
    EXPECT_EQ(tiny.out, "");
    EXPECT_EQ(tiny.err, "Floating point overflow\n");
    // The text of the loop that cannot be evaluated: "none" for every figure
    // past the poles, never a number made of a failed response.
    const RunResult r = RunCli({"--analysis", "--preset", "0", "--mu", "1e308"});
    const std::size_t figures = r.out.find("stable ");
    ASSERT_NE(figures, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Nan", figures), std::string::npos) << r.out;
    for (const char* line :
         {"gain margin, dB             none\n", "phase margin, deg           none\n",
          "Euler growth per step       none\n", "exact peak                  none\n",
          "exact peak time, s          none\n", "exact overshoot, %          none\n",
          "exact final value           none\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

TEST(CliCrossRegimes, CsvHasOneRowPerPairAndTheDiagonalIsTheRegimesOwnBuild) {
    const RunResult r = RunCli({"--csv", "--cross-regimes"}, "ru_RU.UTF-8");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 65u);
    EXPECT_EQ(lines[0], "design_regime;flight_regime;overshoot_percent;settling_time_5_s;"
                        "settling_time_2_s;peak;final_value");
    EXPECT_EQ(lines[1 + 8 * 0 + 7].substr(0, 4), "0;7;");
    // Regime 7 flown with its own gear ratios: the figures of --preset 7.
    const auto preset =
        Cells(Lines(RunCli({"--csv", "--preset", "7"}, "ru_RU.UTF-8").out).at(1), ';');
    const auto own = Cells(lines[1 + 8 * 7 + 7], ';');
    ASSERT_EQ(own.size(), 7u);
    EXPECT_EQ(own[0] + own[1], "77");
    EXPECT_EQ(own[2], preset.at(12)); // overshoot_percent
    EXPECT_EQ(own[3], preset.at(15)); // settling_time_5_s
    EXPECT_EQ(own[4], preset.at(16)); // settling_time_2_s
    EXPECT_EQ(own[5], preset.at(10)); // peak
    EXPECT_EQ(own[6], preset.at(17)); // final_value
}

TEST(CliCrossRegimes, TextHasBothTablesAndWrongCombinationsAreUsageErrors) {
    const RunResult r = RunCli({"--cross-regimes"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("overshoot, %\ndesign \\ flight  0  "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("settling time 5 %, s\ndesign \\ flight  0  "), std::string::npos);
    EXPECT_NE(r.out.find("\n7                13.71  "), std::string::npos) << r.out;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--cross-regimes", "--analysis"},
                                               {"--cross-regimes", "--preset", "1"},
                                               {"--cross-regimes", "--out", "/tmp"}}) {
        EXPECT_TRUE(testing::IsUsageError(RunCli(args))) << ::testing::PrintToString(args);
    }
}

} // namespace
} // namespace pitchap
