// SPDX-License-Identifier: GPL-3.0-or-later
// Every option that takes a value takes it as the next argument or after
// '=', with the same meaning.
#include "cli/options/command_line.h"
#include "cli/options/option_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace pitchap::cli {
namespace {

// What a parse says, as text to compare.
std::string Parsed(const std::vector<std::string>& args) {
    std::string problem;
    const auto cl = ParseCommandLine(args, TFormatSettings{'.', ','}, &problem);
    if (!cl)
        return "refused: " + problem;
    const TRunOptions& o = cl->run;
    std::string text = "mode " + std::to_string(static_cast<int>(cl->mode)) + " preset " +
                       std::to_string(cl->preset) + " out " + cl->out_folder.value_or("-");
    text += " batch " + o.batch_file.value_or("-") + " samples " + o.samples_file.value_or("-");
    text += " n " + std::to_string(o.monte_carlo.value_or(0)) + " seed " +
            std::to_string(o.seed.value_or(0)) + " spread " +
            std::to_string(o.spread_percent.value_or(-1)) + " threads " +
            std::to_string(o.threads.value_or(0)) + " shard " +
            std::to_string(o.shard_index.value_or(9)) + "/" +
            std::to_string(o.shard_count.value_or(9)) + " merge";
    for (const std::string& f : o.merge_files)
        text += " " + f;
    return text;
}

TEST(CommandLine, EveryOptionTakesItsValueAfterAnEqualsSignToo) {
    const std::vector<std::vector<std::string>> runs = {
        {"--monte-carlo", "100", "--preset", "3", "--seed", "5", "--spread", "12.5", "--threads",
         "2", "--shard", "1/4", "--samples", "s.csv"},
        {"--batch", "in.txt", "--threads", "3"},
        {"--merge", "a.csv", "b.csv"},
        {"--preset", "7", "--out", "d"},
    };
    for (const std::vector<std::string>& separate : runs) {
        // "--option value" as "--option=value"
        std::vector<std::string> joined;
        for (std::size_t i = 0; i < separate.size(); ++i) {
            if (separate[i].starts_with("--") && i + 1 < separate.size()) {
                joined.push_back(separate[i] + "=" + separate[i + 1]);
                ++i;
            } else {
                joined.push_back(separate[i]);
            }
        }
        const std::string expected = Parsed(separate);
        EXPECT_FALSE(expected.starts_with("refused")) << expected;
        EXPECT_EQ(Parsed(joined), expected) << ::testing::PrintToString(joined);
    }
    // An attached value is the value even where it starts like an option.
    EXPECT_NE(Parsed({"--batch=--x"}).find("batch --x "), std::string::npos);
    // The largest sample count and thread count, and one more.
    EXPECT_NE(Parsed({"--monte-carlo=3689348814741910323", "--preset=0", "--threads=256"})
                  .find("n 3689348814741910323 "),
              std::string::npos);
    EXPECT_TRUE(Parsed({"--monte-carlo=3689348814741910324", "--preset=0"}).starts_with("refused"));
    EXPECT_TRUE(Parsed({"--monte-carlo=1", "--preset=0", "--threads=257"}).starts_with("refused"));
    // An option without a value still takes none.
    EXPECT_EQ(Parsed({"--csv=1", "--preset", "0"}), "refused: --csv takes no value");
}

TEST(CommandLine, AnOptionWithAValueIsGivenOnce) {
    // A second value would silently take the first one's place.
    const struct {
        std::vector<std::string> args;
        std::string option;
    } repeated[] = {
        {{"--preset", "0", "--mu", "1", "--mu", "2"}, "--mu"},
        {{"--preset", "0", "--iv=1", "--iv", "1"}, "--iv"},
        {{"--preset=0", "--preset", "0"}, "--preset"},
        {{"--preset", "0", "--out", "a", "--out=b"}, "--out"},
        {{"--preset", "0", "--root-locus", "mu", "--root-locus", "nu"}, "--root-locus"},
        {{"--monte-carlo", "10", "--preset", "0", "--seed", "1", "--seed", "2"}, "--seed"},
        {{"--monte-carlo", "10", "--monte-carlo", "20", "--preset", "0"}, "--monte-carlo"},
        {{"--batch", "a", "--batch", "b"}, "--batch"},
        {{"--tune-regimes", "--max-overshoot", "5", "--max-overshoot", "6"}, "--max-overshoot"},
        {{"--tune-regimes", "--regimes", "0,1", "--regimes", "2"}, "--regimes"},
    };
    for (const auto& [args, option] : repeated)
        EXPECT_EQ(Parsed(args), "refused: " + option + " is given more than once")
            << ::testing::PrintToString(args);
    // --merge adds to the files of an earlier --merge; after "--" nothing is an option.
    EXPECT_NE(
        Parsed({"--merge", "a.csv", "--merge=b.csv", "c.csv"}).find("merge a.csv b.csv c.csv"),
        std::string::npos);
    EXPECT_FALSE(Parsed({"--", "--mu", "--mu", "1", "2", "3"}).starts_with("refused"));
}

TEST(CommandLine, TheHelpNamesEveryOptionThatIsReadAndNoOther) {
    const std::string help = UsageText;
    std::set<std::string> named;
    const std::regex option("--[a-z][a-z-]*[a-z]");
    for (auto m = std::sregex_iterator(help.begin(), help.end(), option);
         m != std::sregex_iterator(); ++m)
        named.insert(m->str());
    std::set<std::string> read;
    for (const TOption& o : OptionTable())
        read.insert(o.name);
    // "--max-..." and "--min-..." stand for the requirements.
    named.erase("--max");
    named.erase("--min");
    EXPECT_EQ(named, read);
    for (const std::string& name : read)
        EXPECT_EQ(FindOption(name)->name, name);
}

} // namespace
} // namespace pitchap::cli
