// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uncertainty/ordered_work.h"

#include "core/model/fp_environment.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace pitchap {

// hardware_concurrency may return 0 when the count is unknown, and 1 is used then.
int HardwareThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

void RunOrderedWork(const TOrderedWork& w, int threads, std::uint64_t window,
                    const std::atomic<bool>* cancel) {
    // Holding claim_mutex through claim keeps claims sequential and in order, while mutex is
    // released so other threads can work and emit meanwhile.
    std::mutex claim_mutex; // one claim at a time, so that input is read in order
    std::mutex mutex;       // guards everything below
    std::condition_variable changed;
    std::uint64_t claimed = 0, emitted = 0;
    bool ended = false, stop = false, emitting = false;
    std::vector<char> ready(window, 0);
    std::exception_ptr error;

    auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    // Only the first exception is kept, and setting stop with notify_all ends every thread at its
    // next check.
    auto fail = [&] {
        const std::lock_guard lock(mutex);
        if (!error)
            error = std::current_exception();
        stop = true;
        changed.notify_all();
    };

    auto run = [&](int worker) {
        SetUpFloatingPointEnvironment();
        for (;;) {
            std::uint64_t n;
            {
                const std::lock_guard claim_lock(claim_mutex);
                {
                    std::unique_lock lock(mutex);
                    // A bounded wait: a cancel comes with no notification.
                    while (!(stop || ended || cancelled() || claimed < emitted + window))
                        changed.wait_for(lock, std::chrono::milliseconds(50));
                    if (stop || ended || cancelled())
                        return;
                    n = claimed;
                }
                bool more = false;
                try {
                    more = w.claim(n);
                } catch (...) {
                    fail();
                    return;
                }
                const std::lock_guard lock(mutex);
                // Once claim returns false, ended stops every thread at its next claim attempt;
                // chunks already claimed still finish and are emitted.
                if (!more) {
                    ended = true;
                    changed.notify_all();
                    return;
                }
                ++claimed;
            }
            try {
                w.work(n, worker);
            } catch (...) {
                fail();
                return;
            }
            std::unique_lock lock(mutex);
            ready[n % window] = 1;
            // The emitting thread rechecks the ready flags under mutex before leaving its loop, so
            // this chunk is not stranded.
            if (emitting)
                continue; // the thread handing on results takes this one too
            emitting = true;
            // This emits consecutive ready chunks from emitted onward, unlocking around each emit
            // so that other threads can keep working.
            while (!stop && !cancelled() && emitted < claimed && ready[emitted % window]) {
                ready[emitted % window] = 0;
                const std::uint64_t next = emitted;
                lock.unlock();
                try {
                    w.emit(next);
                } catch (...) {
                    lock.lock();
                    emitting = false;
                    lock.unlock();
                    fail();
                    return;
                }
                lock.lock();
                ++emitted;
                changed.notify_all();
            }
            emitting = false;
        }
    };

    {
        // jthreads join when this block ends, so error is read only after every thread has
        // stopped.
        std::vector<std::jthread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(run, t);
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace pitchap
