// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/unfinished_file_cleanup.h"

#include <atomic>
#include <unistd.h>

namespace pitchap {

namespace {

// The file to remove; read by the handler, which may run on any thread.
std::atomic<const char*> unfinished_path{nullptr};

extern "C" void RemoveUnfinishedFileAndEnd(int signal_number) {
    // Only async-signal-safe calls here.
    if (const char* path = unfinished_path.load())
        ::unlink(path);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    ::sigaction(signal_number, &default_action, nullptr);
    ::raise(signal_number);
}

} // namespace

TUnfinishedFileCleanup::TUnfinishedFileCleanup(const std::string& path) : path_(path) {
    unfinished_path.store(path_.c_str());
    struct sigaction action {};
    action.sa_handler = RemoveUnfinishedFileAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal_number : kSignals)
        sigaddset(&action.sa_mask, signal_number);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (::sigaction(kSignals[i], nullptr, &old_actions_[i]) != 0)
            continue;
        // A signal that would not end the process needs no removal here.
        if ((old_actions_[i].sa_flags & SA_SIGINFO) != 0 || old_actions_[i].sa_handler != SIG_DFL)
            continue;
        installed_[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

TUnfinishedFileCleanup::~TUnfinishedFileCleanup() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (installed_[i])
            ::sigaction(kSignals[i], &old_actions_[i], nullptr);
    unfinished_path.store(nullptr);
}

} // namespace pitchap
