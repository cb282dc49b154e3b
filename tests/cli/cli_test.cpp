// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli as a user runs it: exit codes, messages, and the files of
// --out byte for byte against the core's own output.
#include "core/files/points_file.h"
#include "core/files/report_file.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/text/number_text.h"
#include "core/version.h"

#include "reference_data.h"
#include "run_cli.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace pitchap {
namespace {

using testing::ReadFileBytes;
using testing::RunCli;
using testing::RunResult;
using testing::TempFolder;

TEST(Cli, ErrorsGiveTheWindowsMessageAndExitOne) {
    struct Row {
        std::vector<std::string> args;
        std::string locale, message;
    } rows[] = {
        {{"0.762", "15,45", "2.83", "0.841", "0.309"},
         "C.UTF-8",
         "\"15,45\" is an invalid float\n"},
        {{"0,762", "15.45", "2,83", "0,841", "0,309"},
         "ru_RU.UTF-8",
         "\"15.45\" is an invalid float\n"},
        {{"", "1", "1", "1", "1"}, "C.UTF-8", "\"\" is an invalid float\n"},
        {{"1", "0.1", "1", "1", "1"}, "C.UTF-8", "Invalid floating point operation\n"},
        {{"0", "0", "1", "1", "1"}, "C.UTF-8", "Floating point division by zero\n"},
        {{"-2.2", "0.3", "-2.7", "-0.1", "-2.9"}, "C.UTF-8", "Floating point overflow\n"},
        {{"--out", "/nonexistent/folder", "--preset", "0"},
         "C.UTF-8",
         "pitchap-cli: /nonexistent/folder/123.txt: there is no folder /nonexistent\n"},
        // Texts from outside reach the terminal escaped, and shortened in the middle.
        {{"\x1b[2J\x01\t", "1", "1", "1", "1"},
         "C.UTF-8",
         "\"\\e[2J\\x01\\t\" is an invalid float\n"},
        {{"ж\xff\xc2\x9b\x7f", "1", "1", "1", "1"},
         "C.UTF-8",
         "\"ж\\xff\\xc2\\x9b\\x7f\" is an invalid float\n"},
        {{std::string(100000, 'x') + "y", "1", "1", "1", "1"},
         "C.UTF-8",
         "\"" + std::string(149, 'x') + "…" + std::string(128, 'x') + "y\" is an invalid float\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0].substr(0, 40) + " " + row.args[1] + " under " + row.locale);
        const RunResult r = RunCli(row.args, row.locale);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, row.message);
        EXPECT_EQ(r.out, "");
    }
}

TEST(Cli, WrongUsageExitsTwoAndHelpExitsZero) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"1", "2"},
                                               {"--preset", "8"},
                                               {"--preset"},
                                               {"--frobnicate"},
                                               {"--preset", "1", "--all-presets"},
                                               {"--all-presets", "--out", "/tmp"},
                                               {"--out", "", "--preset", "0"},
                                               {"--preset="},
                                               {"--preset=8"},
                                               {"--csv=yes", "--preset", "1"},
                                               {"--preset", "0", "--mu", "1", "--mu", "2"},
                                               {"--version=2"}}) {
        EXPECT_TRUE(testing::IsUsageError(RunCli(args))) << ::testing::PrintToString(args);
    }
    // An unknown option is named escaped, and the usage is not repeated.
    const RunResult escaped = RunCli({"--\x1b]0;x\x07"});
    EXPECT_TRUE(testing::IsUsageError(escaped));
    EXPECT_EQ(escaped.err, "pitchap-cli: unknown option --\\e]0;x\\x07\n"
                           "Try 'pitchap-cli --help' for more information.\n");
    const RunResult help = RunCli({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: pitchap-cli"));
    const RunResult version = RunCli({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, std::string("pitchap-cli ") + Version + "\n");
}

TEST(Cli, AllPresetsPrintEveryRegimesRowAndNameEachFailedRun) {
    // GIVEN an iv with which the Euler runs of regimes 0 ... 5 overflow and 6 and 7 complete
    const std::string failures = "regime 0: Floating point overflow\n"
                                 "regime 1: Floating point overflow\n"
                                 "regime 2: Floating point overflow\n"
                                 "regime 3: Floating point overflow\n"
                                 "regime 4: Floating point overflow\n"
                                 "regime 5: Floating point overflow\n";
    for (const bool analysis : {false, true}) {
        SCOPED_TRACE(analysis ? "with --analysis" : "without --analysis");
        std::vector<std::string> args = {"--all-presets", "--iv", "1000"};
        if (analysis)
            args.push_back("--analysis");
        // WHEN the table is printed
        const RunResult text = RunCli(args);
        // THEN every regime has its row, a failed one ending with what failed
        EXPECT_EQ(text.exit_code, 1);
        EXPECT_EQ(text.err, failures);
        const std::vector<std::string> lines = testing::Lines(text.out);
        ASSERT_GE(lines.size(), 9u) << text.out;
        for (std::size_t n = 0; n < 8; ++n) {
            const std::string& row = lines[1 + n];
            EXPECT_TRUE(row.starts_with(std::to_string(n) + "  ")) << row;
            EXPECT_EQ(row.ends_with("run failed     Floating point overflow"), n < 6) << row;
            EXPECT_EQ(row.find("run failed") == std::string::npos, n >= 6) << row;
        }
        // and the CSV has every regime's row, the failed runs' figures empty
        args.push_back("--csv");
        const RunResult csv = RunCli(args);
        EXPECT_EQ(csv.exit_code, 1);
        EXPECT_EQ(csv.err, failures);
        const std::vector<std::string> rows = testing::Lines(csv.out);
        ASSERT_EQ(rows.size(), 9u) << csv.out;
        for (std::size_t n = 0; n < 8; ++n)
            EXPECT_EQ(testing::Cells(rows[1 + n], ',').at(10).empty(), n < 6) << rows[1 + n];
    }
}

TEST(Cli, OptionValuesMayFollowAnEqualsSign) {
    TempFolder folder;
    const RunResult attached = RunCli({"--csv", "--preset=7", "--out=" + folder.path().string()});
    const RunResult separate = RunCli({"--csv", "--preset", "7"});
    EXPECT_EQ(attached.exit_code, 0) << attached.err;
    EXPECT_EQ(attached.out, separate.out);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "456.txt"));
}

TEST(Cli, PresetPrintsTheWindowsRatiosAndTheMetrics) {
    const RunResult r = RunCli({"--preset", "0"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("mu                    2.67311085503143\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("time to reach 1, s    4.57\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("peak time, s          9.35\n"), std::string::npos) << r.out;
    // Negative numbers are coefficients, not options; a diverging response never settles.
    const RunResult diverging = RunCli({"0.762", "15.45", "-2.83", "0.841", "0.309"});
    EXPECT_EQ(diverging.exit_code, 0) << diverging.err;
    EXPECT_NE(diverging.out.find("settling time 5 %, s  not settled\n"), std::string::npos)
        << diverging.out;
}

TEST(Cli, CsvFollowsTheLocalesSeparator) {
    const RunResult dot = RunCli({"--csv", "--all-presets"});
    EXPECT_EQ(dot.exit_code, 0);
    EXPECT_TRUE(dot.out.starts_with("preset,C1,C2,C3,C4,C5,mu,iv,nu,Tnu,peak,"));
    EXPECT_NE(dot.out.find("\n7,0.393,2.278,0.748,1.05,0.15,4.57137344502238,"), std::string::npos);
    const RunResult comma = RunCli({"--csv", "--preset", "7"}, "ru_RU.UTF-8");
    EXPECT_EQ(comma.exit_code, 0);
    EXPECT_NE(comma.out.find("\n7;0,393;2,278;0,748;1,05;0,15;4,57137344502238;"),
              std::string::npos)
        << comma.out;
}

TEST(Cli, OutWritesTheFilesOfTheWindowsSave) {
    // GIVEN the core's own files for regime 3, as Build and Save make them
    TempFolder expected, folder;
    const TDesign design = DesignFor(TCoefficients{0.879, 31.55, 6.26, 1.41, 0.356});
    TSampleArray Teta;
    SimulateStepResponse(design, Teta);
    const TFormatSettings comma{',', ' '};
    auto field = [&](double x) { return StrToFloat(FloatToStr(x, comma), comma); };
    WriteReportFile(expected.File("123.txt"),
                    {design.C1, design.C2, design.C3, design.C4, design.C5, field(design.mu),
                     field(design.iv), field(design.nu), field(design.Tnu)},
                    comma);
    WritePointsFile(expected.File("456.txt"), Teta, comma);
    // WHEN the tool writes them for the same regime, as coefficient texts and as a preset
    const RunResult texts =
        RunCli({"--out", folder.path().string(), "0,879", "31,55", "6,26", "1,41", "0,356"},
               "ru_RU.UTF-8");
    ASSERT_EQ(texts.exit_code, 0) << texts.err;
    // THEN both files are the same bytes
    EXPECT_EQ(ReadFileBytes(folder.File("123.txt")), ReadFileBytes(expected.File("123.txt")));
    EXPECT_EQ(ReadFileBytes(folder.File("456.txt")), ReadFileBytes(expected.File("456.txt")));
    std::filesystem::remove(folder.File("456.txt"));
    ASSERT_EQ(RunCli({"--preset", "3", "--out", folder.path().string()}, "ru_RU.UTF-8").exit_code,
              0);
    EXPECT_EQ(ReadFileBytes(folder.File("456.txt")), ReadFileBytes(expected.File("456.txt")));
}

TEST(Cli, FailedDesignWritesNoFile) {
    TempFolder folder;
    const RunResult r = RunCli({"--out", folder.path().string(), "1", "0.1", "1", "1", "1"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace pitchap

namespace pitchap {
namespace {

TEST(Cli, FileThatCannotBeWrittenIsNamedAndKeepsItsOldContent) {
    // GIVEN a folder whose points file is a full disk, and an old report
    TempFolder folder;
    std::filesystem::create_symlink("/dev/full", folder.path() / "456.txt");
    std::ofstream(folder.File("123.txt")) << "old report\r\n";
    // WHEN the tool writes both files
    const RunResult r = RunCli({"--preset", "3", "--out", folder.path().string()});
    // THEN it names the file that failed; the report before it is complete
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "pitchap-cli: " + folder.File("456.txt") + ": Disk Full\n");
    const std::string report = ReadFileBytes(folder.File("123.txt"));
    EXPECT_TRUE(report.starts_with("Коэффициенты линейной модели ЛА:\r\nc1 = 0.879\r\n")) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 11);
}

TEST(Cli, FileThatCannotBeWrittenIsNamedWithTheCause) {
    // GIVEN targets that cannot be written, each for a reason of its own
    TempFolder folder;
    const std::string at = folder.path().string();
    std::ofstream(folder.File("regular")) << "x";
    std::filesystem::create_directories(folder.path() / "pipes");
    ASSERT_EQ(::mkfifo(folder.File("pipes/123.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.File("pipe.csv").c_str(), 0600), 0);
    std::filesystem::create_directories(folder.path() / "folders" / "123.txt");
    const std::vector<std::string> samples = {"--monte-carlo", "10", "--seed",   "1",
                                              "--preset",      "0",  "--samples"};
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{"--out", at + "/missing/x"},
         at + "/missing/x/123.txt: there is no folder " + at + "/missing"},
        {{"--out", at + "/regular"}, at + "/regular/123.txt: " + at + "/regular is not a folder"},
        {{"--out", "/dev/null"}, "/dev/null/123.txt: /dev/null is not a folder"},
        {{"--out", at + "/pipes"}, at + "/pipes/123.txt: a pipe that no program reads from"},
        {{"--out", at + "/folders"}, at + "/folders/123.txt: a folder, not a file"},
        {{"--samples", at + "/pipe.csv"}, at + "/pipe.csv: a pipe that no program reads from"},
        {{"--samples", at + "/no/dir/f"}, at + "/no/dir/f: there is no folder " + at + "/no"},
    };
    for (const auto& [args, message] : rows) {
        // WHEN the tool writes there
        std::vector<std::string> all =
            args[0] == "--out" ? std::vector<std::string>{"--preset", "0"} : samples;
        all.insert(all.end(), args[0] == "--out" ? args.begin() : args.begin() + 1, args.end());
        const RunResult r = RunCli(all);
        // THEN it fails naming the file and what is wrong with it
        EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(all);
        EXPECT_EQ(r.err, "pitchap-cli: " + message + "\n");
    }
}

TEST(Cli, FileSizeLimitIsAWriteFailureThatNamesTheFile) {
    // GIVEN an old points file, and a file-size limit (ulimit -f) too small for the new one
    TempFolder folder;
    std::ofstream(folder.File("456.txt")) << "old points\r\n";
    rlimit old_limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit limit = old_limit;
    limit.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // WHEN the tool writes both files under it
    const RunResult r = RunCli({"--preset", "3", "--out", folder.path().string()});
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    // THEN it fails as on a full disk, naming the file, which keeps its old content
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "pitchap-cli: " + folder.File("456.txt") + ": Disk Full\n");
    EXPECT_EQ(ReadFileBytes(folder.File("456.txt")), "old points\r\n");
}

TEST(Cli, ResponseThatTurnsIntoNanHasNoPeak) {
    const RunResult r = RunCli({"nan", "1", "1", "1", "1"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("peak                  none\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("overshoot, %          none\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("response              NaN from t = 0.02 s\n"), std::string::npos)
        << r.out;
    const RunResult csv = RunCli({"--csv", "nan", "1", "1", "1", "1"});
    EXPECT_TRUE(csv.out.ends_with(",,,Nan,0.02\n")) << csv.out;
    // A response of numbers has no such field.
    EXPECT_TRUE(RunCli({"--csv", "--preset", "0"}).out.ends_with(",\n"));
}

} // namespace
} // namespace pitchap
