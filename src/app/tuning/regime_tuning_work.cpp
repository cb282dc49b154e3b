// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/regime_tuning_work.h"

#include "core/model/fp_environment.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <exception>

namespace pitchap {

TRegimeTuningRun::TRegimeTuningRun(const TRegimeTuningSettings& s,
                                   const std::optional<TRegimeRobustnessSettings>& robustness,
                                   QObject* receiver, std::function<void()> finished,
                                   TRegimeTuningGate gate)
    : budget_(RegimeTuningBudget(s)),
      samples_(robustness ? robustness->samples_per_regime * s.regimes.size() : 0) {
    thread_ = std::jthread([this, s, robustness, receiver, finished = std::move(finished),
                            gate = std::move(gate)](std::stop_token stop) {
        // A new thread starts with the environment its creator happened to
        // have, which a library may have changed since start-up.
        SetUpFloatingPointEnvironment();
        try {
            if (gate)
                gate(TRegimeTuningStage::Tuning, stop);
            outcome_.tuning = TuneForRegimes(s, &cancel_, &flown_);
            if (outcome_.tuning && robustness) {
                stage_ = TRegimeTuningStage::Robustness;
                if (gate)
                    gate(TRegimeTuningStage::Robustness, stop);
                auto shares = RegimeRobustness(outcome_.tuning->ratios, s.regimes, s.requirements,
                                               *robustness, &cancel_, &checked_);
                if (shares)
                    outcome_.robustness = std::move(*shares);
                else
                    outcome_.tuning.reset(); // cancelled half way: no result
            }
        } catch (const std::exception& e) {
            outcome_.tuning.reset();
            outcome_.error = e.what();
        }
        // The outcome is complete before the call is queued; the receiver's
        // thread reads it only from there. A receiver destroyed before the
        // call comes drops it.
        QMetaObject::invokeMethod(receiver, finished, Qt::QueuedConnection);
    });
}

TRegimeTuningProgress TRegimeTuningRun::Progress() const {
    const auto share = [](std::uint64_t done, std::uint64_t total) {
        return total > 0 ? static_cast<double>(std::min(done, total)) / static_cast<double>(total)
                         : 0.0;
    };
    TRegimeTuningProgress p;
    p.stage = stage_.load();
    p.tuning = p.stage == TRegimeTuningStage::Tuning ? share(flown_.load(), budget_) : 1.0;
    p.robustness = share(checked_.load(), samples_);
    return p;
}

void TRegimeTuningRun::Cancel() {
    cancel_ = true;
    thread_.request_stop(); // a gate may wait on it
}

TRegimeTuningRun::~TRegimeTuningRun() {
    Cancel();
    if (thread_.joinable())
        thread_.join();
}

} // namespace pitchap
