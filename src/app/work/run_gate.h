// SPDX-License-Identifier: GPL-3.0-or-later
// A gate before the stages of background runs (TBackgroundRun), with which
// tests hold a run to see a window while the run is in progress. A run that
// comes to stage k waits there until stage k is allowed or the run is
// cancelled, whichever is first: a held run never keeps a cancel, a close
// or a new Build waiting. The test and the runs it holds share the gate
// (std::shared_ptr), since a run may outlive the test's scope.
#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace pitchap {

class TRunGate {
public:
    // Runs may begin every stage up to this one (none at first).
    void Allow(int stage);
    // How many times runs have come to the gate, over all their stages.
    int Arrivals() const;
    // The stage a run came to last; -1 before any.
    int Reached() const;

    // On a run's thread, before its stage: returns once the stage is
    // allowed or a stop is requested on cancel.
    void Pass(int stage, std::stop_token cancel);

private:
    mutable std::mutex mutex_;
    std::condition_variable_any allowed_changed_;
    int allowed_ = -1;
    int reached_ = -1;
    int arrivals_ = 0;
};

} // namespace pitchap
