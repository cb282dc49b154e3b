// SPDX-License-Identifier: GPL-3.0-or-later
// Numbered chunks worked on several threads: handed on in chunk order, never
// more than the window ahead of the last one handed on, a cancel ends the
// hand-on at once, and an exception of a callback reaches the caller.
#include "core/uncertainty/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace pitchap {
namespace {

// One run's thread count and window, the number of chunks a claim may reach past the last chunk
// handed on.
struct Case {
    int threads;
    std::uint64_t window;
};

class OrderedWork : public ::testing::TestWithParam<Case> {};

TEST_P(OrderedWork, HandsOnEveryChunkInOrderWithinTheWindow) {
    const Case c = GetParam();
    constexpr std::uint64_t kChunks = 500;
    // One past the last chunk handed on; emit stores it and claim reads it to check the window.
    std::atomic<std::uint64_t> emitted{0};
    std::vector<std::uint64_t> order;
    std::vector<std::uint64_t> result(kChunks, 0);
    // Guards result and workers_known, which the work callbacks write from several threads.
    std::mutex worked;
    // Each flag only ever turns false, so one check after the run reports a breach in any call.
    bool claims_in_window = true, workers_known = true;
    const TOrderedWork w{[&](std::uint64_t n) {
                             // With window 4 and chunks 0 to 2 handed on, emitted is 3, so only
                             // chunks below 7 may be claimed; claim returning false from chunk 500
                             // on ends the supply.
                             claims_in_window = claims_in_window && n < emitted.load() + c.window;
                             return n < kChunks;
                         },
                         [&](std::uint64_t n, int worker) {
                             // Chunks take unequal time, so that they finish out of order.
                             std::uint64_t x = n;
                             // Chunk 6 runs 12000 steps and chunk 7 none, so a later chunk often
                             // finishes before an earlier one.
                             for (std::uint64_t i = 0; i < (n % 7) * 2000; ++i)
                                 x = x * 6364136223846793005u + 1442695040888963407u;
                             const std::lock_guard lock(worked);
                             workers_known = workers_known && worker >= 0 && worker < c.threads;
                             // Setting the low bit keeps every worked result nonzero, so emit can
                             // tell a done chunk from an untouched one.
                             result[n] = x | 1;
                         },
                         [&](std::uint64_t n) {
                             EXPECT_NE(result[n], 0u)
                                 << "chunk " << n << " handed on before it was done";
                             order.push_back(n);
                             emitted.store(n + 1);
                         }};
    RunOrderedWork(w, c.threads, c.window);
    // Every chunk must be handed on exactly once, in ascending order, whatever order the work
    // finished in.
    ASSERT_EQ(order.size(), kChunks);
    for (std::uint64_t n = 0; n < kChunks; ++n)
        ASSERT_EQ(order[n], n);
    EXPECT_TRUE(claims_in_window);
    EXPECT_TRUE(workers_known);
}

// From one thread with window 1, where only the next chunk to hand on may be claimed, up to four
// threads with window 64.
INSTANTIATE_TEST_SUITE_P(ThreadsAndWindows, OrderedWork,
                         ::testing::Values(Case{1, 1}, Case{1, 8}, Case{3, 1}, Case{3, 4},
                                           Case{4, 64}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.param.threads) + "_threads_window_" +
                                    std::to_string(info.param.window);
                         });

TEST(OrderedWorkEnd, NothingIsHandedOnAfterACancel) {
    std::atomic<bool> cancel{false};
    std::uint64_t handed_on = 0;
    const TOrderedWork w{[](std::uint64_t) { return true; }, [](std::uint64_t, int) {},
                         [&](std::uint64_t) {
                             // The cancel is raised inside the tenth emit; exactly ten are
                             // expected, so chunks already worked beyond it are never handed on.
                             if (++handed_on == 10)
                                 cancel = true;
                         }};
    // Without the cancel the run would never end: claim always says yes.
    RunOrderedWork(w, 3, 16, &cancel);
    EXPECT_EQ(handed_on, 10u);
}

TEST(OrderedWorkEnd, AnExceptionOfACallbackEndsTheRunAndReachesTheCaller) {
    // Each pass makes a different callback throw, always at chunk 20.
    for (const int failing : {0, 1, 2}) { // claim, work, emit
        SCOPED_TRACE(failing);
        std::atomic<std::uint64_t> handed_on{0};
        const TOrderedWork w{[&](std::uint64_t n) {
                                 if (failing == 0 && n == 20)
                                     throw std::runtime_error("claim");
                                 return true;
                             },
                             [&](std::uint64_t n, int) {
                                 if (failing == 1 && n == 20)
                                     throw std::runtime_error("work");
                             },
                             [&](std::uint64_t n) {
                                 if (failing == 2 && n == 20)
                                     throw std::runtime_error("emit");
                                 ++handed_on;
                             }};
        EXPECT_THROW(RunOrderedWork(w, 3, 8), std::runtime_error);
        // At most chunks 0 to 19 are handed on: chunk 20 fails before it is counted, and no later
        // chunk can be handed on ahead of it.
        EXPECT_LE(handed_on.load(), 20u);
    }
}

} // namespace
} // namespace pitchap
