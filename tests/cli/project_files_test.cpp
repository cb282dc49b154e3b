// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli with project files as a user runs it: --project gives what
// the same design given by options gives, to the byte, in every mode of one
// design; --save-project writes a project that reads back to the same bits
// under any locale, and the result of --tune-regimes with its settings;
// --tune-regimes takes a project's regimes and requirements unless options
// give them; a refused file is named with the key path and leaves nothing
// written; the combinations that are wrong usage.
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/project/project_file.h"
#include "core/text/safe_text.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/hand_set_design.h"
#include "core/tuning/requirement_table.h"

#include "reference_data.h"
#include "run_cli.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace pitchap {
namespace {

using testing::Cells;
using testing::Lines;
using testing::ParseDouble;
using testing::ReadFileBytes;
using testing::RunCli;
using testing::RunResult;
using testing::SameDouble;
using testing::TempFolder;

// A ratio that no design gives: where a project holds it without setting
// it by hand, the output shows that the designer's value was taken.
constexpr double kNotUsed = 123.25;

// Runs pitchap-cli through RunCli and checks that a project file behaves like the options that
// give the same design. ProjectOf and WithHandSet build TProject values in code, ReadProject reads
// a saved file back, Joined concatenates argument lists, EntriesOf lists a folder, and
// CsvRowsByName turns CSV output into rows keyed by column name. SameRun compares two runs on exit
// code, standard output and standard error together. Each test writes into its own TempFolder,
// runs the tool once with --project or --save-project and once with plain options, and compares
// the two outputs byte for byte or the figures bit for bit. ProjectOf fills the three ratios with
// kNotUsed, so any output that shows a designed ratio proves the project's stored value was
// replaced.
TProject ProjectOf(const TCoefficients& c, std::optional<int> regime) {
    TProject p;
    p.coefficients = c;
    p.regime = regime;
    p.ratios = {kNotUsed, kNotUsed, kNotUsed, 0};
    return p;
}

TProject WithHandSet(TProject p, TGearRatio g, double value) {
    (g == TGearRatio::Mu ? p.ratios.mu : g == TGearRatio::Iv ? p.ratios.iv : p.ratios.nu) = value;
    // set_by_hand is indexed by the enumerator's value, so the TGearRatio order must match the
    // array; any g other than Mu or Iv writes nu in the line above. Taking p by value lets calls
    // nest, as in WithHandSet(WithHandSet(...), ...).
    p.set_by_hand[static_cast<std::size_t>(g)] = true;
    return p;
}

// Returns the project or throws with the same text the tool prints for a refused file, so a
// failing test shows why the file was refused; gtest reports the exception as a failure of the
// test.
TProject ReadProject(const std::string& path) {
    TProjectRead read = ReadProjectFile(path);
    // get_if gives null when the variant holds a project, so the throw happens only on a read
    // error.
    if (const auto* e = std::get_if<TProjectReadError>(&read))
        throw std::runtime_error(ProjectReadErrorText(path, *e));
    return std::get<TProject>(std::move(read));
}

// The elements of a come first, so the mode options stay ahead of the design options, as in
// Joined(mode, d.same_design).
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Names are sorted so a failure message lists them in a stable order; an empty result is how the
// tests prove that nothing was written.
std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The rows of a CSV output by column name.
std::vector<std::map<std::string, std::string>> CsvRowsByName(const std::string& out,
                                                              char sep = ',') {
    // The first line is the header. A row with fewer cells than names gets only the columns it
    // has, and extra cells are dropped. For example, the header "regime,mu" and the line "6,1.5"
    // give {regime: "6", mu: "1.5"}. Empty output gives no rows.
    const std::vector<std::string> lines = Lines(out);
    std::vector<std::map<std::string, std::string>> rows;
    if (lines.empty())
        return rows;
    const auto names = Cells(lines[0], sep);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto cells = Cells(lines[i], sep);
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k)
            row[names[k]] = cells[k];
        rows.push_back(row);
    }
    return rows;
}

::testing::AssertionResult SameRun(const RunResult& a, const RunResult& b) {
    // All three must match. On failure both errors are printed in full, but only the first 2000
    // characters of each output.
    if (a.exit_code == b.exit_code && a.out == b.out && a.err == b.err)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "exit " << a.exit_code << " / " << b.exit_code << "\nstandard error:\n"
           << a.err << "---\n"
           << b.err << "\nstandard output:\n"
           << a.out.substr(0, 2000) << "---\n"
           << b.out.substr(0, 2000);
}

// The regime must be a valid index into FlightRegimes; the result is that regime's five
// coefficients as a TCoefficients.
TCoefficients RegimeCoefficients(int regime) {
    return TCoefficients::Of(FlightRegimes[static_cast<std::size_t>(regime)].C);
}

// Each design runs in every mode once through --project and once through options, and both runs
// must succeed with identical results. The "not the regime's" case stores regime 0 with
// coefficients that differ from it, so the project run must not name the regime either.
TEST(CliProject, GivesWhatTheSameDesignGivenByOptionsGivesInEveryModeOfOneDesign) {
    TempFolder folder;
    // Each project and the options that give the same design.
    const struct {
        std::string name;
        TProject project;
        std::vector<std::string> project_options; // given with --project
        std::vector<std::string> same_design;
    } designs[] = {
        // The ratios not set by hand are designed, whatever the project holds.
        {"regime", ProjectOf(RegimeCoefficients(7), 7), {}, {"--preset", "7"}},
        {"coefficients set by hand",
         WithHandSet(WithHandSet(ProjectOf({0.762, 15.45, 2.83, 0.841, 0.309}, std::nullopt),
                                 TGearRatio::Iv, 23.8017),
                     TGearRatio::Nu, 0.5),
         {},
         {"0.762", "15.45", "2.83", "0.841", "0.309", "--iv", "23.8017", "--nu", "0.5"}},
        // --mu, --iv and --nu override the project's, set by hand or not.
        {"overridden",
         WithHandSet(WithHandSet(ProjectOf(RegimeCoefficients(3), 3), TGearRatio::Mu, 2.5),
                     TGearRatio::Iv, 9.75),
         {"--mu", "3", "--nu", "0.7"},
         {"--preset", "3", "--mu", "3", "--iv", "9.75", "--nu", "0.7"}},
        // A regime whose coefficients the project does not hold is not named.
        {"not the regime's",
         ProjectOf({0.762, 15.45, 2.83, 0.841, 0.31}, 0),
         {},
         {"0.762", "15.45", "2.83", "0.841", "0.31"}},
    };
    // The modes cover plain and CSV output, analysis, root locus, stability ranges, frequency
    // response and Monte Carlo. The Monte Carlo modes fix --seed so that two separate runs can
    // match byte for byte.
    const std::vector<std::string> modes[] = {
        {},
        {"--csv"},
        {"--analysis"},
        {"--csv", "--analysis"},
        {"--root-locus", "nu"},
        {"--csv", "--stability-ranges"},
        {"--frequency-response"},
        {"--monte-carlo", "60", "--seed", "4", "--spread", "15", "--threads", "2"},
        {"--csv", "--monte-carlo", "60", "--seed", "4"},
    };
    for (const auto& d : designs) {
        SCOPED_TRACE(d.name);
        // Each design gets its own file, so the projects of earlier designs stay on disk but are
        // never read again.
        const std::string file = folder.File(d.name + ".pitchap");
        WriteProjectFile(file, d.project);
        const std::vector<std::string> from_project =
            Joined({"--project", file}, d.project_options);
        for (const auto& mode : modes) {
            SCOPED_TRACE(::testing::PrintToString(mode));
            // The mode's options go before --project, and project_options such as --mu come after
            // it.
            const RunResult by_project = RunCli(Joined(mode, from_project));
            EXPECT_EQ(by_project.exit_code, 0) << by_project.err;
            EXPECT_TRUE(SameRun(by_project, RunCli(Joined(mode, d.same_design))));
        }
        // The files of --out and of --samples too.
        for (const std::string which : {"project", "options"}) {
            // One folder for the project run and one for the options run; each gets both the --out
            // files and a samples file.
            std::filesystem::create_directory(folder.File(which));
            const auto design = which == "project" ? from_project : d.same_design;
            EXPECT_EQ(RunCli(Joined({"--out", folder.File(which)}, design)).exit_code, 0);
            EXPECT_EQ(RunCli(Joined({"--monte-carlo", "20", "--seed", "1", "--samples",
                                     folder.File(which) + "/samples.csv"},
                                    design))
                          .exit_code,
                      0);
        }
        // The files the --out run is expected to write, plus the samples file, must be equal byte
        // for byte between the two folders.
        for (const std::string name : {"123.txt", "456.txt", "samples.csv"})
            EXPECT_EQ(ReadFileBytes(folder.File("project/" + name)),
                      ReadFileBytes(folder.File("options/" + name)))
                << name;
        // The folders are removed so the next design starts empty and cannot compare files left by
        // this one.
        std::filesystem::remove_all(folder.File("project"));
        std::filesystem::remove_all(folder.File("options"));
    }
}

// Decimals such as 0.7620000000000001 and 0.30000000000000004 need all seventeen significant
// digits to be told apart from their neighbours. A project that lost any digit would fail
// SameDouble below, under either decimal separator.
TEST(CliProject, SavedAndReadBackGivesTheSameFiguresToTheBitUnderAnyLocale) {
    TempFolder folder;
    const struct {
        std::vector<std::string> dot, comma; // the design in both decimal separators
        THandSetRatios set;                  // what dot and comma set by hand
    } designs[] = {
        {{"--preset", "5"}, {"--preset", "5"}, {}},
        {{"0.7620000000000001", "15.45", "2.83", "0.841", "0.309", "--iv", "7.123456789012345"},
         {"0,7620000000000001", "15,45", "2,83", "0,841", "0,309", "--iv", "7,123456789012345"},
         {std::nullopt, 7.123456789012345, std::nullopt}},
        {{"--preset", "2", "--mu", "1.1", "--nu", "0.30000000000000004"},
         {"--preset", "2", "--mu", "1,1", "--nu", "0,30000000000000004"},
         {1.1, std::nullopt, 0.30000000000000004}},
    };
    // Every save gets a fresh numbered file, so the six saves (three designs under two locales)
    // never overwrite each other.
    int n = 0;
    for (const auto& d : designs) {
        SCOPED_TRACE(::testing::PrintToString(d.dot));
        for (const std::string saved_under : {"C", "ru_RU.UTF-8"}) {
            // Under the comma locale the design is given with d.comma, the same numbers written
            // with comma separators.
            const bool comma = saved_under.starts_with("ru");
            const std::string file = folder.File(std::to_string(n++) + ".pitchap");
            // The run also prints the CSV analysis, which the read-back runs below are compared
            // with.
            const RunResult saved = RunCli(
                Joined({"--csv", "--analysis", "--save-project", file}, comma ? d.comma : d.dot),
                saved_under);
            ASSERT_EQ(saved.exit_code, 0) << saved.err;
            // The coefficients and the ratios used, to the bit, and which
            // are set by hand.
            const TProject p = ReadProject(file);
            // A design given as --preset N has N as its second argument, so its coefficients come
            // from the regime table rather than from the parsed positional values.
            const bool preset = d.dot[0] == "--preset";
            for (std::size_t k = 0; k < 5; ++k)
                EXPECT_TRUE(
                    SameDouble(p.coefficients[k], preset ? FlightRegimes[std::stoul(d.dot[1])].C[k]
                                                         : ParseDouble(d.dot[k])))
                    << k;
            // The designer's ratios for the saved coefficients, used wherever a ratio was not set
            // by hand.
            const TDesign designed = DesignFor(p.coefficients);
            for (TGearRatio g : AllGearRatios) {
                // TDesign{{}, p.ratios} wraps the saved ratios only so GearRatioOf can pick one.
                // For the third design mu must be 1.1 and nu 0.30000000000000004 exactly, and iv
                // the value designed for regime 2.
                EXPECT_TRUE(SameDouble(GearRatioOf(TDesign{{}, p.ratios}, g),
                                       d.set[g].value_or(GearRatioOf(designed, g))))
                    << GearRatioName(g);
                EXPECT_EQ(p.SetByHand(g), d.set[g].has_value()) << GearRatioName(g);
            }
            EXPECT_EQ(p.regime, preset ? std::optional<int>(std::stoi(d.dot[1])) : std::nullopt);
            // No tuning ran, so the saved project must hold no tuning result.
            EXPECT_FALSE(p.regime_tuning.result);
            for (const std::string read_under : {"C", "ru_RU.UTF-8"}) {
                SCOPED_TRACE("saved under " + saved_under + ", read under " + read_under);
                const bool read_comma = read_under.starts_with("ru");
                const RunResult read =
                    RunCli({"--csv", "--analysis", "--project", file}, read_under);
                EXPECT_EQ(read.exit_code, 0) << read.err;
                EXPECT_TRUE(SameRun(
                    read, RunCli(Joined({"--csv", "--analysis"}, read_comma ? d.comma : d.dot),
                                 read_under)));
                // When both runs use the same separator, reading the project back must print
                // exactly what the saving run printed.
                if (read_comma == comma) {
                    EXPECT_EQ(read.out, saved.out);
                }
            }
        }
    }
}

// Everything besides the design must survive a save: requirements, stored designs (including a
// name in Cyrillic), regime tuning, Monte Carlo settings, and keys this build does not know.
TEST(CliProject, SavingADesignKeepsWhatElseTheProjectHeld) {
    TempFolder folder;
    TProject p = WithHandSet(ProjectOf(RegimeCoefficients(4), 4), TGearRatio::Nu, 0.25);
    p.requirements.overshoot_percent_max = 7.5;
    p.stored_designs = {{"first", TDesign{RegimeCoefficients(1), {1, 2, 3, 0}}},
                        {"второй", TDesign{RegimeCoefficients(6), {4, 5, 6, 0}}}};
    p.regime_tuning.regimes = {2, 5};
    p.regime_tuning.result = TProjectRegimeTuningResult{{1.5, 2.5, 0.5, 0}, true, 6.5, {}, {}, {}};
    p.monte_carlo = {12.5, 777, 99};
    // Keys of a newer version, at the top and in an object of its own.
    std::string text = ProjectText(p);
    // Inserting just after the first '{' puts the unknown key first in the top-level object; the
    // trailing comma works because the object has more keys after it.
    text.insert(text.find('{') + 1, "\n  \"from_a_newer_version\": {\"x\": [1, 2.5]},");
    const std::size_t requirements = text.find("\"requirements\": {");
    ASSERT_NE(requirements, std::string::npos) << text;
    // The second unknown key goes first inside the requirements object, so keys unknown inside a
    // known object are covered too.
    text.insert(text.find('{', requirements) + 1, "\n    \"yaw_margin_deg_min\": 30,");
    TProjectRead read = ParseProject(text);
    ASSERT_TRUE(std::holds_alternative<TProject>(read))
        << ProjectReadErrorText("text", std::get<TProjectReadError>(read));
    // Since saved is later compared with ProjectText of a project derived from this one, this
    // parse must carry the unknown keys through, just as the saving run must.
    const TProject newer = std::get<TProject>(read);
    const std::string in = folder.File("in.pitchap"), out = folder.File("out.pitchap");
    // Written in binary mode so the text reaches the file without any newline translation.
    std::ofstream(in, std::ios::binary) << text;

    // --iv becomes a hand-set ratio; nu keeps the project's hand-set 0.25.
    const RunResult r = RunCli({"--project", in, "--iv", "6.5", "--save-project", out});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string saved = ReadFileBytes(out);
    EXPECT_NE(saved.find("from_a_newer_version"), std::string::npos) << saved;
    EXPECT_NE(saved.find("yaw_margin_deg_min"), std::string::npos) << saved;
    // The design: the regime's, nu as the project set it, iv as given, mu
    // designed; all else as it was.
    TProject expected = WithHandSet(newer, TGearRatio::Iv, 6.5);
    // mu was not set by hand, so the run replaces the stored kNotUsed with the value designed for
    // the regime's coefficients.
    expected.ratios.mu = DesignFor(p.coefficients).mu;
    EXPECT_EQ(saved, ProjectText(expected));
}

TEST(CliProject, ARefusedFileIsNamedWithTheKeyPathAndNothingIsWritten) {
    TempFolder folder;
    TProject p = ProjectOf(RegimeCoefficients(0), 0);
    const std::string good = ProjectText(p);
    // The number of the ratio mu made a text.
    const std::size_t mu = good.find("\"mu\"", good.find("\"ratios\""));
    ASSERT_NE(mu, std::string::npos) << good;
    // The number begins at its first digit or minus sign and ends before the next comma or
    // newline. For example, "mu": 1.5, becomes "mu": "fast", leaving the JSON valid but the type
    // wrong.
    const std::size_t number = good.find_first_of("-0123456789", mu);
    std::string wrong_type = good;
    wrong_type.replace(number, good.find_first_of(",\n", number) - number, "\"fast\"");
    std::string newer_version = good;
    // 12 is the length of "\"version\": 1", so only the number changes.
    newer_version.replace(good.find("\"version\": 1"), 12, "\"version\": 2");
    // message_part is a piece the error must contain; for the wrong type it is the key path
    // ratios.mu.
    const struct {
        std::string name, bytes, message_part;
    } files[] = {
        {"wrong type", wrong_type, ": ratios.mu"},  {"newer version", newer_version, "version"},
        {"not json", "{\"format\": ", "JSON"},      {"not a project", "[1, 2]", "pitchap-project"},
        {"bytes to escape", "\xff\x1b[2J", "JSON"},
    };
    // The modes cover one design with and without analysis, root locus, and tuning, so the file is
    // refused the same way wherever it is read.
    const std::vector<std::string> modes[] = {
        {},
        {"--analysis"},
        {"--root-locus", "mu"},
        {"--tune-regimes", "--regimes", "0"},
    };
    const std::filesystem::path out = folder.path() / "out";
    std::filesystem::create_directory(out);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string file = folder.File(f.name + ".pitchap");
        std::ofstream(file, std::ios::binary) << f.bytes;
        for (const auto& mode : modes) {
            SCOPED_TRACE(::testing::PrintToString(mode));
            // Root locus is not a single design, and --save-project with it is wrong usage, so
            // only the other modes also ask for a save.
            const bool one_design = mode.empty() || mode[0] != "--root-locus";
            std::vector<std::string> args = Joined(mode, {"--project", file});
            if (one_design)
                args = Joined(args, {"--save-project", (out / "saved.pitchap").string()});
            // --out is added only for the empty mode and --analysis, the modes with fewer than two
            // words.
            if (mode.size() < 2)
                args = Joined(args, {"--out", out.string()});
            const RunResult r = RunCli(args);
            // Exit 1, nothing on standard output, and an error line naming the program and the
            // file: the file is refused before any output begins.
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(r.err.starts_with("pitchap-cli: " + file + ": ")) << r.err;
            EXPECT_NE(r.err.find(f.message_part), std::string::npos) << r.err;
            // One line, safe to print.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            // The final newline is cut off before SafeText and put back, so the check covers only
            // the message, which must come out unchanged.
            EXPECT_EQ(SafeText(r.err.substr(0, r.err.size() - 1)) + "\n", r.err);
            // Neither the saved project nor the --out files may appear, so the refusal happens
            // before anything is written.
            EXPECT_TRUE(EntriesOf(out).empty()) << ::testing::PrintToString(EntriesOf(out));
        }
    }
    // A file that is not there, and one whose name is no text to print.
    for (const std::string name : {"missing.pitchap", "\x1b[2Jx.pitchap"}) {
        const RunResult r = RunCli({"--project", folder.File(name)});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("pitchap-cli: " + folder.File("") +
                                      (name[0] == 'm' ? name : "\\e[2Jx.pitchap") + ": "))
            << r.err;
    }
}

// Both saves fail only when writing: the folder does not exist, or a coefficient given as "nan" is
// accepted as input but cannot be stored as a finite number. The last check proves no partial file
// is left behind.
TEST(CliProject, AFileThatCannotBeWrittenIsNamedWithTheCause) {
    TempFolder folder;
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--preset", "0", "--save-project", "/nonexistent/folder/p.pitchap"},
         "pitchap-cli: /nonexistent/folder/p.pitchap: there is no folder /nonexistent\n"},
        {{"--save-project", folder.File("nan.pitchap"), "nan", "1", "1", "1", "1"},
         "pitchap-cli: " + folder.File("nan.pitchap") + ": coefficients.C1: not a finite number\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunCli(c.args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_TRUE(EntriesOf(folder.path()).empty());
}

// Each case must be a usage error by IsUsageError, with a message that starts with the expected
// text after the program name. Most cases combine --project or --save-project with an option that
// gives the design another way or runs more than one design.
TEST(CliProject, WrongUsageExitsTwoAndSaysWhy) {
    const std::string project = "--project gives the design: ";
    const std::string save = "--save-project writes one design ";
    const struct {
        std::vector<std::string> args;
        std::string message_start;
    } cases[] = {
        {{"--project", "p", "--preset", "0"}, project},
        {{"--project", "p", "0.762", "15.45", "2.83", "0.841", "0.309"}, project},
        {{"--project", "p", "--all-presets"}, project},
        {{"--project", "p", "--cross-regimes"}, project},
        {{"--project", "p", "--monte-carlo", "10", "--preset", "0"}, project},
        {{"--project", "p", "--root-locus", "mu", "--preset", "0"}, project},
        {{"--project", "p", "--batch", "b"}, "--batch reads its designs from the file"},
        {{"--project", "p", "--merge", "m"}, "--merge takes the design from the samples files"},
        {{"--project", "p", "--project", "q"}, "--project is given more than once"},
        {{"--project", ""}, "--project takes a file name"},
        {{"--project"}, "--project needs a value"},
        {{"--save-project", "s"}, "give five coefficients, --preset N, --project FILE"},
        {{"--save-project", "-", "--preset", "0"}, "--save-project takes a file name"},
        {{"--save-project", "", "--preset", "0"}, "--save-project takes a file name"},
        {{"--save-project", "s", "--all-presets"}, save},
        {{"--save-project", "s", "--cross-regimes"}, save},
        {{"--save-project", "s", "--monte-carlo", "10", "--preset", "0"}, save},
        {{"--save-project", "s", "--root-locus", "mu", "--preset", "0"}, save},
        {{"--save-project", "s", "--stability-ranges", "--project", "p"}, save},
        {{"--save-project", "s", "--batch", "b"}, save},
        {{"--save-project", "s", "--merge", "m"}, save},
        {{"--save-project", "s", "--preset", "0", "--save-project", "t"},
         "--save-project is given more than once"},
        {{"--tune-regimes", "--project", "p", "--preset", "0"}, "--tune-regimes takes "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const RunResult r = RunCli(c.args);
        EXPECT_TRUE(testing::IsUsageError(r));
        EXPECT_TRUE(r.err.starts_with("pitchap-cli: " + c.message_start)) << r.err;
    }
}

// Tuning regimes 6 and 3 prints one CSV row for each, so two rows.
TEST(CliProject, TuningSavesItsRegimesRequirementsAndResult) {
    TempFolder folder;
    const std::string file = folder.File("tuned.pitchap");
    const RunResult tuned =
        RunCli({"--csv", "--tune-regimes", "--regimes", "6,3", "--max-overshoot", "12", "--spread",
                "10", "--samples-per-regime", "16", "--seed", "3", "--save-project", file});
    ASSERT_EQ(tuned.exit_code, 0) << tuned.err;
    const auto rows = CsvRowsByName(tuned.out);
    ASSERT_EQ(rows.size(), 2u);
    // The saved design takes regime 6's coefficients, the first regime listed, with the tuned
    // ratios all marked as set by hand.
    const TProject p = ReadProject(file);
    // The design: the first regime's coefficients, the tuned set by hand.
    EXPECT_EQ(p.regime, 6);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_TRUE(SameDouble(p.coefficients[k], FlightRegimes[6].C[k])) << k;
    EXPECT_TRUE(SameDouble(p.ratios.mu, ParseDouble(rows[0].at("mu"))));
    EXPECT_TRUE(SameDouble(p.ratios.iv, ParseDouble(rows[0].at("iv"))));
    EXPECT_TRUE(SameDouble(p.ratios.nu, ParseDouble(rows[0].at("nu"))));
    EXPECT_EQ(p.set_by_hand, (std::array<bool, 3>{true, true, true}));
    // The requirements used and the regimes in their order.
    TDesignRequirements requirements;
    requirements.overshoot_percent_max = 12;
    // Each limit is compared through its pointer to member, so every requirement in the table is
    // checked. All must equal the defaults except the maximum overshoot of 12.
    for (const TRequirementInfo& r : RequirementTable)
        EXPECT_TRUE(SameDouble(p.requirements.*r.limit, requirements.*r.limit)) << r.settings_key;
    EXPECT_EQ(p.regime_tuning.regimes, (std::vector<int>{6, 3}));
    // The result, with the robustness check's settings and shares.
    ASSERT_TRUE(p.regime_tuning.result);
    const TProjectRegimeTuningResult& result = *p.regime_tuning.result;
    EXPECT_TRUE(SameDouble(result.ratios.mu, p.ratios.mu));
    EXPECT_TRUE(SameDouble(result.ratios.iv, p.ratios.iv));
    EXPECT_TRUE(SameDouble(result.ratios.nu, p.ratios.nu));
    EXPECT_TRUE(result.meets);
    ASSERT_TRUE(result.worst_settling_5_s);
    // Exact equality: the stored worst settling time must be the larger of the two printed values,
    // read back without loss.
    EXPECT_EQ(*result.worst_settling_5_s, std::max(ParseDouble(rows[0].at("settling_time_5_s")),
                                                   ParseDouble(rows[1].at("settling_time_5_s"))));
    ASSERT_TRUE(result.robustness_settings);
    // The robustness settings are the ones given by --spread, --samples-per-regime and --seed.
    EXPECT_EQ(result.robustness_settings->spread_percent, 10);
    EXPECT_EQ(result.robustness_settings->samples_per_regime, 16u);
    EXPECT_EQ(result.robustness_settings->seed, 3u);
    ASSERT_EQ(result.robustness.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(result.robustness[k].regime, std::stoi(rows[k].at("regime")));
        EXPECT_EQ(result.robustness[k].samples, 16u);
        // The shares are compared as exact text, so a difference in the last bit shows in the
        // failure message.
        EXPECT_EQ(testing::ExactText(result.robustness[k].share_percent),
                  testing::ExactText(ParseDouble(rows[k].at("robust_share_percent"))));
    }
    // Read back, it is the tuned design in its first regime.
    EXPECT_TRUE(SameRun(RunCli({"--csv", "--analysis", "--project", file}),
                        RunCli({"--csv", "--analysis", "--preset", "6", "--mu", rows[0].at("mu"),
                                "--iv", rows[0].at("iv"), "--nu", rows[0].at("nu")})));

    // Without the check there is no robustness; a project given keeps its
    // coefficients.
    const std::string design = folder.File("design.pitchap"), again = folder.File("again.pitchap");
    // Second part: tuning a project without the robustness options keeps the project's regime 2
    // coefficients and stores no robustness result.
    ASSERT_EQ(RunCli({"--preset", "2", "--save-project", design}).exit_code, 0);
    ASSERT_EQ(
        RunCli({"--tune-regimes", "--project", design, "--regimes", "1", "--save-project", again})
            .exit_code,
        0);
    const TProject q = ReadProject(again);
    EXPECT_EQ(q.regime, 2);
    // C2 is the second coefficient, so it sits at index 1 of the table's C.
    EXPECT_TRUE(SameDouble(q.coefficients.C2, FlightRegimes[2].C[1]));
    ASSERT_TRUE(q.regime_tuning.result);
    EXPECT_FALSE(q.regime_tuning.result->robustness_settings);
    EXPECT_TRUE(q.regime_tuning.result->robustness.empty());
}

// The project holds regimes 7,0 and two requirements. Each case must match a run that gives the
// same values as options; an option replaces only its own value and leaves the project's others in
// force.
TEST(CliProject, TuningTakesTheProjectsRegimesAndRequirementsUnlessOptionsGiveThem) {
    TempFolder folder;
    TProject p = ProjectOf(RegimeCoefficients(1), 1);
    p.regime_tuning.regimes = {7, 0};
    p.requirements.peak_command_max = 0.3;
    p.requirements.damping_ratio_min = 0.4;
    const std::string file = folder.File("p.pitchap");
    WriteProjectFile(file, p);
    const struct {
        std::vector<std::string> with_project, same;
    } cases[] = {
        {{}, {"--regimes", "7,0", "--max-command", "0.3", "--min-damping", "0.4"}},
        {{"--regimes", "3,5"},
         {"--regimes", "3,5", "--max-command", "0.3", "--min-damping", "0.4"}},
        {{"--max-command", "11", "--max-overshoot", "9"},
         {"--regimes", "7,0", "--max-command", "11", "--min-damping", "0.4", "--max-overshoot",
          "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.with_project));
        const RunResult r =
            RunCli(Joined({"--csv", "--tune-regimes", "--project", file}, c.with_project));
        EXPECT_TRUE(SameRun(r, RunCli(Joined({"--csv", "--tune-regimes"}, c.same))));
        EXPECT_FALSE(r.out.empty());
    }
}

TEST(CliProject, RobustTuningSavesItsChoiceScheduleAndShares) {
    TempFolder folder;
    const std::string file = folder.File("schedule.pitchap");
    const std::vector<std::string> choice = {
        "--regimes",       "6,3", "--spread",     "15", "--samples-per-regime", "8", "--seed", "2",
        "--check-samples", "40",  "--check-seed", "8",  "--min-share",          "90"};
    const RunResult scheduled = RunCli(Joined(
        {"--csv", "--tune-regimes", "--schedule", "--robust", "--save-project", file}, choice));
    // The run may end with 1 as well as 0; either way it must have printed the rows and saved the
    // project.
    ASSERT_TRUE(scheduled.exit_code == 0 || scheduled.exit_code == 1) << scheduled.err;
    // Only the first block of output, up to the first blank line, is read as CSV; the + 1 keeps
    // the newline that ends the last row. Without a blank line find gives npos, npos + 1 wraps to
    // 0, no rows come back, and the next assertion fails.
    const auto rows = CsvRowsByName(scheduled.out.substr(0, scheduled.out.find("\n\n") + 1));
    ASSERT_EQ(rows.size(), 2u) << scheduled.out;
    // The saved choice must record every option given: robust, per regime (from --schedule),
    // spread, samples, both seeds and the required share.
    const TProject p = ReadProject(file);
    const TProjectTuningChoice& c = p.regime_tuning.choice;
    EXPECT_TRUE(c.robust);
    EXPECT_TRUE(c.per_regime);
    EXPECT_EQ(c.spread_percent, 15);
    EXPECT_EQ(c.samples_per_regime, 8u);
    EXPECT_EQ(c.seed, 2u);
    EXPECT_EQ(c.check_seed, 8u);
    EXPECT_EQ(c.check_samples_per_regime, 40u);
    EXPECT_EQ(c.required_share_percent, 90);
    // The schedule as printed; the closed form beside it.
    ASSERT_EQ(p.regime_tuning.schedule.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        // Each scheduled set must equal the printed row of the same index: regime, ratios,
        // settling time and both shares.
        const TProjectScheduledSet& set = p.regime_tuning.schedule[k];
        EXPECT_EQ(set.regime, std::stoi(rows[k].at("regime")));
        EXPECT_TRUE(SameDouble(set.ratios.mu, ParseDouble(rows[k].at("mu"))));
        EXPECT_TRUE(SameDouble(set.ratios.iv, ParseDouble(rows[k].at("iv"))));
        EXPECT_TRUE(SameDouble(set.ratios.nu, ParseDouble(rows[k].at("nu"))));
        ASSERT_TRUE(set.settling_5_s);
        EXPECT_EQ(*set.settling_5_s, ParseDouble(rows[k].at("settling_time_5_s")));
        ASSERT_TRUE(set.tuning_share_percent);
        EXPECT_EQ(*set.tuning_share_percent, ParseDouble(rows[k].at("tuning_share_percent")));
        EXPECT_EQ(set.fresh_share_percent, ParseDouble(rows[k].at("fresh_share_percent")));
        // The closed form is stored with its regimes in the same order as the schedule.
        EXPECT_EQ(p.regime_tuning.closed_form.at(k).regime, set.regime);
    }
    // The fixed set with its fresh draws as the check and its tuning draws.
    ASSERT_TRUE(p.regime_tuning.result);
    const TProjectRegimeTuningResult& result = *p.regime_tuning.result;
    ASSERT_TRUE(result.robustness_settings);
    // The check uses --check-samples 40 and --check-seed 8, not the tuning's 8 samples and seed 2.
    EXPECT_EQ(result.robustness_settings->spread_percent, 15);
    EXPECT_EQ(result.robustness_settings->samples_per_regime, 40u);
    EXPECT_EQ(result.robustness_settings->seed, 8u);
    ASSERT_EQ(result.robustness.size(), 2u);
    ASSERT_EQ(result.tuning_robustness.size(), 2u);
    // The tuning shares keep the regime order 6,3 and the tuning's 8 samples per regime.
    EXPECT_EQ(result.tuning_robustness[1].regime, 3);
    EXPECT_EQ(result.tuning_robustness[1].samples, 8u);

    // The project gives the choice's values that options do not give; a
    // nominal tuning saved over it leaves no schedule.
    EXPECT_TRUE(SameRun(RunCli({"--csv", "--tune-regimes", "--robust", "--project", file}),
                        RunCli(Joined({"--csv", "--tune-regimes", "--robust"}, choice))));
    // A nominal tuning saved from this project must clear the robust choice, the schedule, the
    // closed form and the tuning shares.
    const std::string nominal = folder.File("nominal.pitchap");
    ASSERT_EQ(RunCli({"--tune-regimes", "--project", file, "--save-project", nominal}).exit_code,
              0);
    const TProject q = ReadProject(nominal);
    EXPECT_FALSE(q.regime_tuning.choice.robust);
    EXPECT_FALSE(q.regime_tuning.choice.per_regime);
    EXPECT_TRUE(q.regime_tuning.schedule.empty());
    EXPECT_TRUE(q.regime_tuning.closed_form.empty());
    EXPECT_TRUE(q.regime_tuning.result->tuning_robustness.empty());
}

} // namespace
} // namespace pitchap
