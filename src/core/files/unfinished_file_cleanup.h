// SPDX-License-Identifier: GPL-3.0-or-later
// A file being written that must not outlive the process if a signal ends
// it part-way: while a TUnfinishedFileCleanup exists, a hang-up, interrupt,
// termination or file-size-limit signal whose action is to end the process
// first removes the file, then ends the process as the signal would have.
// Signals the process ignores or handles itself are left as they are.
#pragma once

#include <csignal>
#include <string>

namespace pitchap {

class TUnfinishedFileCleanup {
public:
    // Only one may exist at a time (the program writes one file at a time).
    explicit TUnfinishedFileCleanup(const std::string& path);
    ~TUnfinishedFileCleanup();

    TUnfinishedFileCleanup(const TUnfinishedFileCleanup&) = delete;
    TUnfinishedFileCleanup& operator=(const TUnfinishedFileCleanup&) = delete;

private:
    static constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGXFSZ};
    std::string path_;
    struct sigaction old_actions_[std::size(kSignals)]{};
    bool installed_[std::size(kSignals)]{};
};

} // namespace pitchap
