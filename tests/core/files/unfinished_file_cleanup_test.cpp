// SPDX-License-Identifier: GPL-3.0-or-later
// The signals around a file being written: one that ends the process removes
// the unfinished file and ends it as it would have, whether it arrives as the
// new file is made or in the middle of the writing; the file-size limit is a
// failed write; signals the process ignores or handles leave the write alone.
#include "core/files/replace_file.h"
#include "core/files/text_file.h"
#include "file_fault_support.h"
#include "reference_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pitchap {
namespace {

using namespace testing;

TEST(UnfinishedFileCleanup, FileSizeLimitLeavesTheOldFileAndNothingElse) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        // GIVEN an old file
        TempFolder folder;
        const std::string path = folder.File(writer.name);
        std::ofstream(path) << "old content\r\n";
        // WHEN a size limit of 100 bytes stops the write part-way
        const int code = InChild([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return CodeOf([&] { writer.write(path); });
        });
        // THEN the write fails as a full disk and the old file is as it was, alone
        EXPECT_EQ(code, 101);
        EXPECT_EQ(ReadFileBytes(path), "old content\r\n");
        EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{writer.name});
    }
}

// A child process that replaces the file at path and stops in the middle of
// the writing, with whole blocks of the new content on the disk, until the
// test lets it go on: a signal sent meanwhile arrives mid-write by
// construction, whatever the load of the machine.
class WriterStoppedMidWrite {
public:
    static constexpr std::size_t kHalf = 3 * TTextFile::BufferSize;

    // prepare runs first in the child (signal actions of the child's own);
    // the child's exit code, once the file is written, is that of exit_code.
    WriterStoppedMidWrite(
        const std::string& path, const std::function<void()>& prepare,
        const std::function<int()>& exit_code = [] { return 0; }) {
        if (::pipe(stopped_) != 0 || ::pipe(go_on_) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(stopped_[0]);
            ::close(go_on_[1]);
            prepare();
            ReplaceFile(path, [&](TTextFile& file) {
                file.Write(std::string(kHalf, 'n'));
                const char byte = 1;
                if (::write(stopped_[1], &byte, 1) != 1)
                    ::_exit(kCannotReport);
                // Returns once the test closes its end of the pipe.
                char ignored = 0;
                while (::read(go_on_[0], &ignored, 1) < 0 && errno == EINTR) {
                }
                file.Write(std::string(kHalf, 'n'));
            });
            ::_exit(exit_code());
        }
        ::close(stopped_[1]);
        ::close(go_on_[0]);
    }
    ~WriterStoppedMidWrite() {
        ::close(stopped_[0]);
        GoOn();
        if (!waited_)
            Wait();
    }

    // Whether the child stopped mid-write; false when it ended before.
    bool Stopped() {
        pollfd ready{stopped_[0], POLLIN, 0};
        // A generous deadline for a loaded machine; the child either reports or
        // ends, so the wait never takes it unless the writer hangs.
        if (::poll(&ready, 1, 120000) != 1)
            return false;
        char byte = 0;
        return ::read(stopped_[0], &byte, 1) == 1;
    }
    void Send(int signal_number) { ::kill(pid_, signal_number); }
    void GoOn() {
        if (go_on_[1] >= 0)
            ::close(go_on_[1]);
        go_on_[1] = -1;
    }
    // The wait status of the child; lets it go on first.
    int Wait() {
        GoOn();
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        return status;
    }

private:
    static constexpr int kCannotReport = 253;
    int stopped_[2]{-1, -1};
    int go_on_[2]{-1, -1};
    pid_t pid_ = -1;
    bool waited_ = false;
};

// The size of the new file beside 456.txt while a writer is stopped, or -1.
long long NewFileSize(const TempFolder& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with(".456.txt."))
            return static_cast<long long>(entry.file_size());
    return -1;
}

TEST(UnfinishedFileCleanup, SignalDuringTheWriteLeavesAWholeFileAndNothingElse) {
    // Every signal whose default action ends the process (the file-size
    // limit's excepted: that one is a write failure).
    const int signals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,   SIGTRAP,      SIGABRT,
                           SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV,  SIGUSR2,      SIGPIPE,
                           SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,  SIGVTALRM,    SIGPROF,
                           SIGPOLL, SIGPWR,  SIGSYS,    SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
    for (const int signal_number : signals) {
        SCOPED_TRACE(signal_number);
        // GIVEN an old points file, and a process that replaces it
        TempFolder folder;
        const std::string path = folder.File("456.txt");
        std::ofstream(path) << "old content\r\n";
        WriterStoppedMidWrite writer(path, [signal_number] { DefaultSignalAction(signal_number); });
        ASSERT_TRUE(writer.Stopped()) << Describe(writer.Wait());
        ASSERT_GE(NewFileSize(folder), static_cast<long long>(TTextFile::BufferSize));
        // WHEN the signal arrives in the middle of the writing
        writer.Send(signal_number);
        const int status = writer.Wait();
        // THEN it ended the process as it would have, leaving the old file whole and alone
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << Describe(status);
        EXPECT_EQ(ReadFileBytes(path), "old content\r\n");
        EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"456.txt"});
    }
}

TEST(UnfinishedFileCleanup, SignalAsTheNewFileIsCreatedRemovesIt) {
    for (const int signal_number : {SIGTERM, SIGINT, SIGUSR1}) {
        SCOPED_TRACE(signal_number);
        // GIVEN an old points file
        TempFolder folder;
        const std::string path = folder.File("456.txt");
        std::ofstream(path) << "old content\r\n";
        // WHEN a signal arrives just as the new file beside it has been made
        const int status = ChildStatus([&] {
            DefaultSignalAction(signal_number);
            SendSignalAt(EWriteStage::NewFileCreated, signal_number);
            WritePointsFile(path, Ramp(), kDot);
            return 0;
        });
        // THEN the process ended by it, leaving the old file alone
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << Describe(status);
        EXPECT_EQ(ReadFileBytes(path), "old content\r\n");
        EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"456.txt"});
    }
}

volatile sig_atomic_t handled_signal = 0;
extern "C" void RecordSignal(int signal_number) {
    handled_signal = signal_number;
}

TEST(UnfinishedFileCleanup, SignalsTheProcessIgnoresOrHandlesLeaveTheWriteAlone) {
    // GIVEN a process that ignores hang-ups (as under nohup) and handles SIGUSR1 itself
    TempFolder folder;
    const std::string path = folder.File("456.txt");
    std::ofstream(path) << "old content\r\n";
    WriterStoppedMidWrite writer(
        path,
        [] {
            ::signal(SIGHUP, SIG_IGN);
            ::signal(SIGUSR1, RecordSignal);
        },
        [] { return handled_signal == SIGUSR1 ? 0 : 3; });
    ASSERT_TRUE(writer.Stopped()) << Describe(writer.Wait());
    // WHEN both arrive mid-write
    writer.Send(SIGHUP);
    writer.Send(SIGUSR1);
    const int status = writer.Wait();
    // THEN the write goes on to the end, and the handler saw its signal
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status);
    EXPECT_EQ(ReadFileBytes(path), std::string(2 * WriterStoppedMidWrite::kHalf, 'n'));
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"456.txt"});
}

} // namespace
} // namespace pitchap
