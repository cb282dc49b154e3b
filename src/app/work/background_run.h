// SPDX-License-Identifier: GPL-3.0-or-later
// Work a window starts on a thread of its own (a Monte Carlo run, a tuning
// for several regimes) while it goes on taking input. The window polls how
// far the work has come and whether it is done, and may cancel it; the
// thread never touches a widget and never calls back. Destroying a run
// cancels it and waits for its thread, so a window that drops its run (a
// cancel, a close, a new Build, its own end) leaves no thread behind.
//
// The work is an object of a type of its own, made in the run and living
// as long as the run:
//   Result Run(const TRunControl& control);  // on the run's thread, once
//   double Share() const;  // how far it has come, 0 … 1, from any thread
// Run calls control.BeginStage(k) before each of its stages (0, 1, …), and
// ends soon after a cancel: it hands the core's loops control.CancelFlag(),
// or binds a flag of theirs to control.StopToken() (std::stop_callback).
#pragma once

#include "app/work/run_gate.h"
#include "core/model/fp_environment.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace pitchap {

// What the work of a run sees of it: its cancel and its gate.
class TRunControl {
public:
    explicit TRunControl(std::shared_ptr<TRunGate> gate) : gate_(std::move(gate)) {}

    // Set on cancel, before the stop is requested.
    const std::atomic<bool>* CancelFlag() const { return &cancel_; }
    std::stop_token StopToken() const { return stop_.get_token(); }
    // Before each stage of the work: passes the run's gate, if it has one.
    void BeginStage(int stage) const {
        if (gate_)
            gate_->Pass(stage, stop_.get_token());
    }
    void Cancel() {
        cancel_ = true;
        stop_.request_stop();
    }

private:
    std::shared_ptr<TRunGate> gate_;
    std::atomic<bool> cancel_{false};
    std::stop_source stop_;
};

template <class TWork> class TBackgroundRun {
public:
    using TResult = decltype(std::declval<TWork&>().Run(std::declval<const TRunControl&>()));

    // Makes the work of args and starts it at once, on a thread that
    // computes under the floating-point environment of
    // SetUpFloatingPointEnvironment. A gate (tests only) holds it before
    // its stages.
    template <class... TArgs>
    explicit TBackgroundRun(std::shared_ptr<TRunGate> gate, TArgs&&... args)
        : work_(std::forward<TArgs>(args)...), control_(std::move(gate)) {
        thread_ = std::thread([this] {
            // A new thread starts with the environment its creator happened
            // to have, which a library may have changed since start-up.
            SetUpFloatingPointEnvironment();
            try {
                result_.emplace(work_.Run(control_));
            } catch (...) {
                error_ = std::current_exception();
            }
            finished_.store(true, std::memory_order_release);
        });
    }
    // Cancels the run and waits for its thread.
    ~TBackgroundRun() {
        Cancel();
        if (thread_.joinable())
            thread_.join();
    }
    TBackgroundRun(const TBackgroundRun&) = delete;
    TBackgroundRun& operator=(const TBackgroundRun&) = delete;

    // From the window's thread at any time.
    const TWork& Work() const { return work_; }
    double Share() const { return work_.Share(); }
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // The work's result, once: waits for the end of the run and rethrows
    // what the work threw.
    TResult Take() {
        if (thread_.joinable())
            thread_.join();
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
        return std::move(*result_);
    }
    // The work ends at its next check; Finished follows.
    void Cancel() { control_.Cancel(); }

private:
    TWork work_;
    TRunControl control_;
    std::optional<TResult> result_;
    std::exception_ptr error_;
    std::atomic<bool> finished_{false};
    std::thread thread_; // last: the others exist before it starts
};

} // namespace pitchap
