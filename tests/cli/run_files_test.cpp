// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's Monte Carlo files and pipes as a hostile user meets them:
// the samples file whole or not at all, pipes and FIFOs that nobody reads or
// whose reader leaves, files read once (a pipe will do), the same files
// whatever the locale, and messages and cells made from input that stay
// safe to show and short.
#include "reference_data.h"
#include "run_cli.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace pitchap {
namespace {

using testing::ReadFileBytes;
using testing::RunCli;
using testing::RunResult;
using testing::TempFolder;

constexpr auto kDeadline = std::chrono::seconds(120);

// Starts pitchap-cli (C.UTF-8) with standard output on out_fd and standard
// error into the file err_path; stdin is /dev/null.
pid_t StartCli(const std::vector<std::string>& args, int out_fd, const std::string& err_path) {
    std::vector<std::string> all = {PITCHAP_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string env_text[] = {"LC_ALL=C.UTF-8", "HOME=/nonexistent-home"};
    char* envp[] = {env_text[0].data(), env_text[1].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the process: its exit status, 128 + the signal that ended it, or
// -1 when it has not ended by the deadline (it is then killed).
int WaitCli(pid_t pid) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Polls until done() holds or the deadline passes; whether it held.
template <class Condition> bool WaitUntil(Condition done) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<std::string> FolderEntries(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Shard(const std::string& shard, const std::string& file) {
    return {"--monte-carlo", "40",  "--preset",  "1", "--seed", "8",
            "--shard",       shard, "--samples", file};
}

TEST(RunFiles, ASignalDuringTheRunLeavesTheOldSamplesFileAndNothingElse) {
    TempFolder folder;
    const std::string target = folder.File("samples.csv");
    std::ofstream(target) << "the old samples\n";
    // GIVEN a run far too long to end by itself, writing the samples file
    const pid_t pid = StartCli({"--monte-carlo", "100000000", "--preset", "0", "--seed", "1",
                                "--threads", "1", "--samples", target},
                               ::open("/dev/null", O_WRONLY | O_CLOEXEC), folder.File("err"));
    ASSERT_GT(pid, 0);
    // WHEN it is ended by SIGTERM while the new file is being written
    const bool writing = WaitUntil([&] { return FolderEntries(folder).size() == 3; });
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitCli(pid), 128 + SIGTERM);
    // THEN the old file is as it was, and no new file is left beside it
    EXPECT_TRUE(writing) << "no new file beside the old one";
    EXPECT_EQ(ReadFileBytes(target), "the old samples\n");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"err", "samples.csv"}));
}

TEST(RunFiles, AFifoWithoutAReaderFailsAtOnceAndOneWhoseReaderLeavesIsAnError) {
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> run = {"--monte-carlo", "20000", "--preset", "0",
                                          "--samples",     fifo};
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // A FIFO that nobody reads: a failure at once, as --out has it.
    EXPECT_EQ(WaitCli(StartCli(run, null, folder.File("err"))), 1);
    EXPECT_NE(ReadFileBytes(folder.File("err")).find(fifo + ": "), std::string::npos);

    // A reader that leaves after the first bytes (the rows are megabytes).
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const pid_t pid = StartCli(run, null, folder.File("err"));
    pollfd p{reader, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, static_cast<int>(kDeadline.count() * 1000)), 1);
    char first[16];
    EXPECT_GT(::read(reader, first, sizeof first), 0);
    ::close(reader);
    EXPECT_EQ(WaitCli(pid), 1) << "not ended by SIGPIPE but with a message";
    EXPECT_NE(ReadFileBytes(folder.File("err")).find(fifo + ": "), std::string::npos);

    // Standard output whose reader has gone.
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    ::close(out[0]);
    EXPECT_EQ(
        WaitCli(StartCli({"--monte-carlo", "10", "--preset", "0"}, out[1], folder.File("err"))), 1);
    ::close(out[1]);
    ::close(null);
    EXPECT_NE(ReadFileBytes(folder.File("err")).find("cannot write to standard output: "),
              std::string::npos);
}

TEST(RunFiles, EveryModeReportsAFullStandardOutputAndWhatElseFailed) {
    TempFolder folder;
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const std::string no_space =
        "pitchap-cli: cannot write to standard output: No space left on device\n";
    const struct {
        std::vector<std::string> args;
        std::string err; // after the line on standard output
    } runs[] = {
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"--preset", "0"}, ""},
        {{"--csv", "--all-presets"}, ""},
        {{"--stability-ranges", "--preset", "0"}, ""},
        {{"--monte-carlo", "10", "--preset", "0", "--seed", "1"}, ""},
        {{"--tune-regimes", "--regimes", "0"}, ""},
        // The run that failed is still named after the failed write.
        {{"--analysis", "0.879", "12620", "2504", "1.41", "0.356"}, "Floating point overflow\n"},
    };
    for (const auto& [args, err] : runs) {
        EXPECT_EQ(WaitCli(StartCli(args, full, folder.File("err"))), 1)
            << ::testing::PrintToString(args);
        EXPECT_EQ(ReadFileBytes(folder.File("err")), no_space + err)
            << ::testing::PrintToString(args);
    }
    ::close(full);
}

TEST(RunFiles, MergeReadsEachFileOnceSoPipesWill) {
    TempFolder folder;
    for (const char* shard : {"0/2", "1/2"})
        ASSERT_EQ(RunCli(Shard(shard, folder.File(std::string("s") + shard[0]))).exit_code, 0);
    const RunResult from_files = RunCli({"--merge", folder.File("s0"), folder.File("s1")});
    ASSERT_EQ(from_files.exit_code, 0) << from_files.err;
    // GIVEN each file in a pipe, as <(cat file) gives it
    std::vector<std::string> args = {"--merge"};
    std::vector<int> ends;
    for (const char* name : {"s0", "s1"}) {
        int p[2];
        ASSERT_EQ(::pipe(p), 0);
        const std::string bytes = ReadFileBytes(folder.File(name));
        ASSERT_LT(bytes.size(), 60000u); // fits the pipe
        ASSERT_EQ(::write(p[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(p[1]);
        ends.push_back(p[0]);
        args.push_back("/dev/fd/" + std::to_string(p[0]));
    }
    // WHEN they are merged THEN the summary is the same
    const RunResult from_pipes = RunCli(args);
    for (int fd : ends)
        ::close(fd);
    EXPECT_EQ(from_pipes.exit_code, 0) << from_pipes.err;
    EXPECT_EQ(from_pipes.out, from_files.out);

    // and a damaged file is refused, naming the line and field, not a crash; the
    // message says which times are the samples' (99.99 is not the double 9999 * 0.01)
    for (const std::string time : {"1000", "99.99"}) {
        std::string damaged = ReadFileBytes(folder.File("s0"));
        const std::size_t row = damaged.find("\n0,") + 1;
        std::size_t cell = row;
        for (int c = 0; c < 11; ++c) // to settling_time_5_s
            cell = damaged.find(',', cell) + 1;
        damaged.replace(cell, damaged.find(',', cell) - cell, time);
        std::ofstream(folder.File("damaged")) << damaged;
        const RunResult refused = RunCli({"--merge", folder.File("damaged"), folder.File("s1")});
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_EQ(refused.err, "pitchap-cli: " + folder.File("damaged") +
                                   ":3: settling_time_5_s: \"" + time +
                                   "\" is not the time of a sample of the run ((k - 1) * 0.01 s "
                                   "for k = 1 ... 10000, as the run computes it: the last is "
                                   "99.99000000000001)\n");
    }
}

TEST(RunFiles, SamplesFilesAreTheSameWhateverTheLocaleAndMergeAcrossLocales) {
    TempFolder folder;
    // GIVEN the shards of one run, run under different locales
    ASSERT_EQ(RunCli(Shard("0/2", folder.File("c0")), "C.UTF-8").exit_code, 0);
    ASSERT_EQ(RunCli(Shard("1/2", folder.File("ru1")), "ru_RU.UTF-8").exit_code, 0);
    ASSERT_EQ(RunCli(Shard("1/2", folder.File("c1")), "C.UTF-8").exit_code, 0);
    // THEN the files are the same bytes
    EXPECT_EQ(ReadFileBytes(folder.File("ru1")), ReadFileBytes(folder.File("c1")));
    // and merged under either locale they give that locale's summary of one run
    for (const std::string locale : {"C.UTF-8", "ru_RU.UTF-8"}) {
        const RunResult one =
            RunCli({"--monte-carlo", "40", "--preset", "1", "--seed", "8"}, locale);
        const RunResult merged = RunCli({"--merge", folder.File("c0"), folder.File("ru1")}, locale);
        EXPECT_EQ(merged.exit_code, 0) << merged.err;
        EXPECT_EQ(merged.out, one.out) << locale;
    }
}

TEST(RunFiles, EveryRowThatARunWritesMergesBack) {
    TempFolder folder;
    // GIVEN runs of every regime, near and far from nominal (far: most
    // samples do not settle, many end in an overflow), with no spread, of
    // coefficients that hold a -0, and of a NaN coefficient (every sample NaN
    // after the first: the peak is that sample, at 0 s)
    std::vector<std::vector<std::string>> runs;
    for (int preset = 0; preset < 8; ++preset)
        for (const char* spread : {"20", "300"})
            runs.push_back({"--preset", std::to_string(preset), "--spread", spread});
    runs.push_back({"--preset", "7", "--spread", "-0"});
    runs.push_back({"-0", "15.45", "2.83", "0.841", "0.309", "--spread", "50"});
    runs.push_back({"1", "1", "1", "nan", "1", "--spread", "20"});
    std::size_t errors = 0, unsettled = 0;
    for (std::vector<std::string>& run : runs) {
        const std::string file = folder.File("samples.csv");
        run.insert(run.begin(), {"--monte-carlo", "3000", "--seed", "5"});
        // WHEN its samples file is merged
        std::vector<std::string> with_file = run;
        with_file.insert(with_file.end(), {"--samples", file});
        const RunResult direct = RunCli(with_file);
        ASSERT_EQ(direct.exit_code, 0) << direct.err;
        const RunResult merged = RunCli({"--merge", file});
        // THEN every row is taken, and the summary is that of the run
        EXPECT_EQ(merged.exit_code, 0) << run[5] << ": " << merged.err;
        EXPECT_EQ(merged.out, direct.out) << run[5];
        for (const std::string& row : testing::Lines(ReadFileBytes(file))) {
            std::vector<std::string> cells(1);
            for (char c : row) {
                if (c == ',')
                    cells.emplace_back();
                else
                    cells.back() += c;
            }
            if (cells.size() != 15 || cells[0] == "index")
                continue;
            errors += !cells[14].empty();
            unsettled += cells[14].empty() && cells[11].empty();
        }
    }
    EXPECT_GT(errors, 1000u);
    EXPECT_GT(unsettled, 1000u);
}

TEST(RunFiles, InvisibleCharactersAreShownAndAByteOrderMarkIsPassedOver) {
    TempFolder folder;
    const std::string zero_width_space = "\u200b", byte_order_mark = "\ufeff";
    // An invisible character in an argument or a file's name is shown as an escape.
    const RunResult preset = RunCli({"--preset", "0" + zero_width_space});
    EXPECT_EQ(preset.exit_code, 2);
    EXPECT_NE(preset.err.find("\"0\\u200b\""), std::string::npos) << preset.err;
    const RunResult merge = RunCli({"--merge", folder.File("s\u202e.csv")});
    EXPECT_EQ(merge.exit_code, 1);
    EXPECT_NE(merge.err.find("s\\u202e.csv"), std::string::npos) << merge.err;
    for (const RunResult& r : {preset, merge})
        EXPECT_EQ(r.err.find("\xe2\x80"), std::string::npos) << r.err;

    // A batch file that starts with a byte-order mark: the mark is passed
    // over; one elsewhere is shown in the error cell.
    const std::string design = "0.762 15.45 2.83 0.841 0.309\n";
    std::ofstream(folder.File("in.txt"))
        << byte_order_mark + design + design + "0.762" + zero_width_space + " 1 1 1 1\n";
    const RunResult batch = RunCli({"--batch", folder.File("in.txt")});
    ASSERT_EQ(batch.exit_code, 0) << batch.err;
    const std::vector<std::string> rows = testing::Lines(batch.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].substr(1), rows[2].substr(1));
    EXPECT_TRUE(rows[1].ends_with(",")) << rows[1];
    EXPECT_TRUE(rows[3].ends_with(R"(,"""0.762\u200b"" is an invalid float")")) << rows[3];

    // So is one at the start of a samples file.
    ASSERT_EQ(RunCli(Shard("0/1", folder.File("s.csv"))).exit_code, 0);
    std::ofstream(folder.File("marked.csv"))
        << byte_order_mark + ReadFileBytes(folder.File("s.csv"));
    const RunResult marked = RunCli({"--merge", folder.File("marked.csv")});
    EXPECT_EQ(marked.exit_code, 0) << marked.err;
    EXPECT_EQ(marked.out, RunCli({"--merge", folder.File("s.csv")}).out);
}

TEST(RunFiles, MessagesAndCellsMadeFromInputAreSafeToShowAndShort) {
    TempFolder folder;
    const std::string hostile = "x\x1b]0;title\x07\xff";
    const std::string long_name(100000, 'n');
    std::vector<std::vector<std::string>> runs;
    for (const std::string& name : {hostile, long_name}) {
        runs.push_back({"--batch", folder.File(name)});
        runs.push_back({"--merge", folder.File(name)});
        runs.push_back(
            {"--monte-carlo", "1", "--preset", "0", "--samples", folder.File("missing/" + name)});
        runs.push_back({"--monte-carlo", "1", "--preset", "0", "--samples", name + "/s"});
    }
    auto safe = [](const std::string& text) {
        return text.find_first_of("\x1b\x07\xff") == std::string::npos && text.size() < 2000;
    };
    for (const std::vector<std::string>& args : runs) {
        const RunResult r = RunCli(args);
        EXPECT_EQ(r.exit_code, 1) << args[0];
        EXPECT_TRUE(r.err.starts_with("pitchap-cli: ")) << args[0];
        EXPECT_TRUE(safe(r.err)) << args[0] << ": " << r.err.substr(0, 300);
    }
    // A batch line's error cell quotes the field made safe and short.
    std::ofstream(folder.File("in.txt")) << hostile << " 1 1 1 1\n"
                                         << std::string(1000000, '7') + "x 1 1 1 1\n";
    const RunResult batch = RunCli({"--batch", folder.File("in.txt")});
    ASSERT_EQ(batch.exit_code, 0);
    const std::vector<std::string> rows = testing::Lines(batch.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1].ends_with(R"(,"""x\e]0;title\x07\xff"" is an invalid float")")) << rows[1];
    EXPECT_TRUE(safe(rows[2])) << rows[2].size();
}

} // namespace
} // namespace pitchap
