// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/unfinished_file_cleanup.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace pitchap {

namespace {

// What a signal that would end the process does, as one word that the
// handler reads and changes atomically (it may run on any thread).
constexpr int kEndAtOnce = 0;       // end the process, there is nothing to remove
constexpr int kHold = -1;           // keep the signal for later: store its number instead
constexpr int kRemoveAndEnd = -2;   // remove the unfinished file, then end the process
std::atomic<int> state{kEndAtOnce}; // or the number of a signal held back
static_assert(std::atomic<int>::is_always_lock_free);

// The unfinished file's name. Static storage: a handler on another thread
// may still read it as the writing ends.
char unfinished_path[PATH_MAX + 1];

// The signals whose default action ends the process, but for the
// file-size limit's, which is ignored while a file is written. The
// real-time signals (SIGRTMIN … SIGRTMAX) are added at run time.
constexpr int kFixedSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

template <typename F> void ForEachSignal(F f) {
    for (int signal_number : kFixedSignals)
        f(signal_number);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        f(signal_number);
}

// A fault that the thread itself caused cannot wait: its instruction would
// only fault again. Its signal is never held back.
bool IsFault(int signal_number) {
    switch (signal_number) {
    case SIGSEGV:
    case SIGBUS:
    case SIGILL:
    case SIGFPE:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS:
        return true;
    default:
        return false;
    }
}

// Ends the process as signal_number does by default. Async-signal-safe.
[[noreturn]] void EndProcessAs(int signal_number) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    ::sigaction(signal_number, &default_action, nullptr);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    ::pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
    ::raise(signal_number);
    ::_exit(128 + signal_number); // not reached: the signal's default ends the process
}

[[noreturn]] void RemoveAndEndProcessAs(int signal_number) {
    ::unlink(unfinished_path);
    EndProcessAs(signal_number);
}

extern "C" void HoldOrRemoveAndEnd(int signal_number) {
    // Only async-signal-safe calls here.
    int now = state.load();
    if (!IsFault(signal_number)) {
        while (now == kHold && !state.compare_exchange_weak(now, signal_number)) {
        }
        // Held back now, or another signal is already: it ends the process soon.
        if (now == kHold || now > 0)
            return;
    }
    if (now == kRemoveAndEnd)
        RemoveAndEndProcessAs(signal_number);
    EndProcessAs(signal_number);
}

// Leaves holding for next; a signal held back meanwhile takes effect now.
void LeaveHold(int next) {
    int now = kHold;
    if (state.compare_exchange_strong(now, next))
        return;
    if (now > 0) {
        if (next == kRemoveAndEnd)
            RemoveAndEndProcessAs(now);
        EndProcessAs(now);
    }
    state.store(next); // was not holding
}

} // namespace

TUnfinishedFileCleanup::TUnfinishedFileCleanup() {
    state.store(kEndAtOnce);
    struct sigaction action {};
    action.sa_handler = HoldOrRemoveAndEnd;
    // A signal held back lets the interrupted call go on.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ForEachSignal([&](int signal_number) { sigaddset(&action.sa_mask, signal_number); });
    ForEachSignal([&](int signal_number) {
        struct sigaction& old = old_actions_[signal_number];
        if (::sigaction(signal_number, nullptr, &old) != 0)
            return;
        // A signal that would not end the process needs nothing here.
        if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL)
            return;
        installed_[signal_number] = ::sigaction(signal_number, &action, nullptr) == 0;
    });
    // Writing past the file-size limit then fails with EFBIG instead of
    // ending the process.
    if (::sigaction(SIGXFSZ, nullptr, &old_size_limit_action_) == 0 &&
        (old_size_limit_action_.sa_flags & SA_SIGINFO) == 0 &&
        old_size_limit_action_.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        size_limit_ignored_ = ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
    }
}

TUnfinishedFileCleanup::~TUnfinishedFileCleanup() {
    LeaveHold(kEndAtOnce);
    state.store(kEndAtOnce);
    if (size_limit_ignored_)
        ::sigaction(SIGXFSZ, &old_size_limit_action_, nullptr);
    ForEachSignal([&](int signal_number) {
        if (installed_[signal_number])
            ::sigaction(signal_number, &old_actions_[signal_number], nullptr);
    });
}

void TUnfinishedFileCleanup::Hold() {
    state.store(kHold);
}

void TUnfinishedFileCleanup::RemoveOnSignal(const std::string& path) {
    // The name fits: the file was made under it.
    const std::size_t length = std::min(path.size(), sizeof unfinished_path - 1);
    std::memcpy(unfinished_path, path.data(), length);
    unfinished_path[length] = '\0';
    LeaveHold(kRemoveAndEnd);
}

void TUnfinishedFileCleanup::Release() {
    LeaveHold(kEndAtOnce);
}

} // namespace pitchap
