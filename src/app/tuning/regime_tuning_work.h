// SPDX-License-Identifier: GPL-3.0-or-later
// One tuning for several flight regimes (TuneForRegimes), and the
// robustness of its result, on a thread of its own. When the thread is done
// it calls back on the receiver's thread through the receiver's event queue;
// the worker never touches a widget. How far it has come is read from any
// thread (Progress): the window polls it for its bar.
#pragma once

#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"

#include <QtGlobal>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace pitchap {

struct TRegimeTuningOutcome {
    std::optional<TRegimeTuning> tuning; // absent when cancelled or failed
    // Per regime of the settings, for the tuned set; empty when not asked for.
    std::vector<TRegimeRobustness> robustness;
    std::string error; // what the tuning raised
};

// The parts of a run, in their order.
enum class TRegimeTuningStage {
    Tuning,     // the search (TuneForRegimes)
    Robustness, // the robustness check of its result (RegimeRobustness)
};

// Called on a run's thread before each of its stages; it returns once it
// lets the run go on, and at the latest once the run is cancelled, when a
// stop is requested on cancel (a wait takes it with
// std::condition_variable_any or std::stop_callback). Tests hold a run
// there to see the window while a run is in progress.
using TRegimeTuningGate = std::function<void(TRegimeTuningStage stage, std::stop_token cancel)>;

// Each stage's share done, from 0 to 1: the sets flown of the search's
// budget (1 once the search has ended, which it may do early), the samples
// flown of the robustness check's.
struct TRegimeTuningProgress {
    TRegimeTuningStage stage = TRegimeTuningStage::Tuning;
    double tuning = 0;
    double robustness = 0;
};

class TRegimeTuningRun {
public:
    // Starts at once. finished runs on receiver's thread once the outcome is
    // ready, through its event queue: not at all when receiver is destroyed
    // first, which it may be only after this run. Without robustness
    // settings the robustness is left out.
    TRegimeTuningRun(const TRegimeTuningSettings& s,
                     const std::optional<TRegimeRobustnessSettings>& robustness, QObject* receiver,
                     std::function<void()> finished, TRegimeTuningGate gate = {});
    // Cancels and waits for the thread (an evaluation of the search at most).
    ~TRegimeTuningRun();

    void Cancel();
    bool Cancelled() const { return cancel_; }
    // Safe from any thread at any time.
    TRegimeTuningProgress Progress() const;
    // Once finished has been called.
    const TRegimeTuningOutcome& Outcome() const { return outcome_; }

private:
    std::atomic<bool> cancel_{false};
    const std::uint64_t budget_;  // of the search
    const std::uint64_t samples_; // of the robustness check
    std::atomic<std::uint64_t> flown_{0}, checked_{0};
    std::atomic<TRegimeTuningStage> stage_{TRegimeTuningStage::Tuning};
    TRegimeTuningOutcome outcome_;
    std::jthread thread_; // its stop is requested with cancel_ set
};

} // namespace pitchap
