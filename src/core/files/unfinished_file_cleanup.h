// SPDX-License-Identifier: GPL-3.0-or-later
// The signals around a file being written. While a TUnfinishedFileCleanup
// exists, every signal whose action is to end the process (hang-up,
// interrupt, quit, termination, the user signals, the alarms, a broken pipe,
// the real-time signals, a fault) first removes the unfinished file, if one
// is named, then ends the process as the signal would have. From Hold until
// RemoveOnSignal or Release such a signal is held back on every thread, so
// that a new file never exists without a name to remove, and a file written
// in place is never left half-way; it takes effect there. The signal of a
// fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS) is
// never held back. The file-size-limit signal is ignored meanwhile, so that
// writing past the limit fails (EFBIG) like a full disk. Signals the process
// ignores or handles itself are left as they are.
#pragma once

#include <csignal>
#include <string>

namespace pitchap {

class TUnfinishedFileCleanup {
public:
    // Only one may exist at a time (ReplaceFile writes one file at a time).
    TUnfinishedFileCleanup();
    // A signal still held back ends the process here.
    ~TUnfinishedFileCleanup();

    TUnfinishedFileCleanup(const TUnfinishedFileCleanup&) = delete;
    TUnfinishedFileCleanup& operator=(const TUnfinishedFileCleanup&) = delete;

    // From now on, a signal that would end the process waits.
    void Hold();
    // The unfinished file is the one at path (which must exist until the
    // object ends or Release is called): a signal held back removes it and
    // ends the process now, any later one at once.
    void RemoveOnSignal(const std::string& path);
    // No file to remove: a signal held back ends the process now, any later
    // one at once.
    void Release();

private:
    struct sigaction old_actions_[NSIG] {};
    bool installed_[NSIG]{};
    struct sigaction old_size_limit_action_ {};
    bool size_limit_ignored_ = false;
};

} // namespace pitchap
