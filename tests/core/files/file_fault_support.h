// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the output files under faults share: the two writers of
// Save, the error code of a write, a write in a child process (whose limits,
// identities and signal actions do not reach the tests), and a signal sent
// as ReplaceFile reaches a stage.
#pragma once

#include "core/files/points_file.h"
#include "core/files/report_file.h"
#include "core/files/write_stage_hook.h"
#include "core/model/errors.h"
#include "core/model/sample_array.h"
#include "core/text/format_settings.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pitchap::testing {

inline const TFormatSettings kDot{'.', ','};

inline TSampleArray Ramp() {
    TSampleArray Teta;
    for (int k = 1; k <= TSampleArray::Count; ++k)
        Teta[k] = k * 0.001;
    return Teta;
}

// The input/output error code a write raised, or 0 when it succeeded.
inline int CodeOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const EInOutError& e) {
        return e.ErrorCode();
    }
    return 0;
}

// Runs body in a child process and returns its wait status; process-wide
// limits, identities and signal actions set in the child do not reach the tests.
inline int ChildStatus(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A wait status in words, for failure messages.
inline std::string Describe(int status) {
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exited with " + std::to_string(WEXITSTATUS(status));
}

// What body returned in a child process (0 … 254), 255 when it did not return.
inline int InChild(const std::function<int()>& body) {
    const int status = ChildStatus(body);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Sets the signal's action to the default, as a user's shell leaves it, and
// lets every signal through; a core dump is not written.
inline void DefaultSignalAction(int signal_number) {
    ::signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
}

// The process sends itself a signal as ReplaceFile reaches a stage.
inline EWriteStage stage_to_signal = EWriteStage::NewFileCreated;
inline int signal_at_stage = 0;
inline void SignalAtStage(EWriteStage stage) {
    if (stage == stage_to_signal)
        ::kill(::getpid(), signal_at_stage);
}
inline void SendSignalAt(EWriteStage stage, int signal_number) {
    stage_to_signal = stage;
    signal_at_stage = signal_number;
    SetWriteStageHook(SignalAtStage);
}

// The names in a folder, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The two writers of Save, each at its own name in a folder.
struct Writer {
    const char* name;
    std::function<void(const std::string&)> write;
};
inline const Writer kWriters[] = {
    {"123.txt",
     [](const std::string& path) {
         WriteReportFile(path, {0.762, 15.45, 2.83, 0.841, 0.309, 1, 2, 3, 4}, kDot);
     }},
    {"456.txt", [](const std::string& path) { WritePointsFile(path, Ramp(), kDot); }},
};

} // namespace pitchap::testing
