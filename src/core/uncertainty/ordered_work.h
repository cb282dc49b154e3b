// SPDX-License-Identifier: GPL-3.0-or-later
// Numbered chunks of work run on several threads, their results handed on in
// chunk order as soon as each is ready (a stream, not a collect-then-print).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace pitchap {

struct TOrderedWork {
    // Takes chunk n's input (n = 0, 1, …); false when there is no chunk n,
    // which ends the run. Called one at a time, in order, and only when
    // n < (chunks handed on) + window, so that slot n % window is free.
    std::function<bool(std::uint64_t n)> claim;
    // Does chunk n on thread `worker` (0 … threads - 1); called concurrently.
    std::function<void(std::uint64_t n, int worker)> work;
    // Hands chunk n's result on; called one at a time, in order.
    std::function<void(std::uint64_t n)> emit;
};

// Runs until claim says no more or *cancel becomes true (then chunks not yet
// handed on are dropped). The first exception thrown by a callback stops the
// run and is rethrown here once every thread has stopped. The threads start
// with the floating-point environment of SetUpFloatingPointEnvironment.
void RunOrderedWork(const TOrderedWork& w, int threads, std::uint64_t window,
                    const std::atomic<bool>* cancel = nullptr);

// The threads the machine runs at once (at least 1).
int HardwareThreads();

} // namespace pitchap
