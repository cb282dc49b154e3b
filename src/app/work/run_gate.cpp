// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/work/run_gate.h"

namespace pitchap {

void TRunGate::Allow(int stage) {
    {
        const std::lock_guard lock(mutex_);
        allowed_ = stage;
    }
    allowed_changed_.notify_all();
}

int TRunGate::Arrivals() const {
    const std::lock_guard lock(mutex_);
    return arrivals_;
}

int TRunGate::Reached() const {
    const std::lock_guard lock(mutex_);
    return reached_;
}

void TRunGate::Pass(int stage, std::stop_token cancel) {
    std::unique_lock lock(mutex_);
    reached_ = stage;
    ++arrivals_;
    // Woken by Allow, and by a stop request through the token.
    allowed_changed_.wait(lock, cancel, [&] { return allowed_ >= stage; });
}

} // namespace pitchap
