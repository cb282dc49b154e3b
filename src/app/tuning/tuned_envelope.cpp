// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuned_envelope.h"

#include "app/work/run_gate.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace pitchap {

namespace {

// How often Poll looks at the runs, so a finished result reaches Ready up to about this much
// later.
constexpr int EnvelopePollMs = 50;

// The same aircraft and ratios, bit for bit (a NaN ratio is never the same).
bool SameAircraft(const TMonteCarloSettings& a, const TMonteCarloSettings& b) {
    // Compares the five nominals, mu, iv, nu, spread, seed and samples with ==; Tnu and threads
    // are not compared.
    return std::equal(a.nominal, a.nominal + 5, b.nominal) && a.mu == b.mu && a.iv == b.iv &&
           a.nu == b.nu && a.spread_percent == b.spread_percent && a.seed == b.seed &&
           a.samples == b.samples;
}

} // namespace

TTunedEnvelope::TTunedEnvelope(QObject* parent) : QObject(parent) {
    poll_ = new QTimer(this);
    poll_->setInterval(EnvelopePollMs);
    connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
}

TTunedEnvelope::~TTunedEnvelope() = default;

TMonteCarloSettings TTunedEnvelope::SettingsFor(const TDesign& d, double spread_percent) {
    TMonteCarloSettings s;
    const double nominal[5] = {d.C1, d.C2, d.C3, d.C4, d.C5};
    std::copy(nominal, nominal + 5, s.nominal);
    s.mu = d.mu, s.iv = d.iv, s.nu = d.nu, s.Tnu = d.Tnu;
    s.spread_percent = spread_percent;
    s.seed = Seed;
    s.samples = Samples;
    // idealThreadCount can report less than one, so max keeps at least one thread.
    s.threads = std::max(1, QThread::idealThreadCount());
    return s;
}

void TTunedEnvelope::Want(const TMonteCarloSettings& s) {
    // No new run when the kept result or the run under way is for equal settings; a Want repeated
    // at every redraw therefore starts nothing new.
    if ((result_ && SameAircraft(result_->settings, s)) || (run_ && SameAircraft(*running_for_, s)))
        return;
    Drop();
    // The run passes gate_, which stays null unless SetRunGate set it.
    run_ = std::make_unique<TRun>(gate_, s);
    running_for_ = s;
    poll_->start();
}

void TTunedEnvelope::Drop() {
    if (!run_)
        return;
    // Its thread ends at its next check of the cancel; the window does not
    // wait for it.
    run_->Cancel();
    // A cancelled run is kept in ending_ until Poll sees its thread finished.
    ending_.push_back(std::move(run_));
    running_for_.reset();
}

const TResponseEnvelope* TTunedEnvelope::For(const TMonteCarloSettings& s) const {
    return result_ && SameAircraft(result_->settings, s) ? &result_->envelope : nullptr;
}

void TTunedEnvelope::Poll() {
    // Cancelled runs whose threads have ended are released first, then the wanted run is checked.
    std::erase_if(ending_, [](const std::unique_ptr<TRun>& run) { return run->Finished(); });
    if (run_ && run_->Finished()) {
        // run_ is emptied before Take, so Running is false even when Take throws.
        const std::unique_ptr<TRun> run = std::move(run_);
        running_for_.reset();
        std::optional<TSpreadResult> result;
        try {
            result = run->Take();
        } catch (const std::exception&) {
            // No envelope: the chart goes on without its band.
        }
        // A failed Take keeps the previous result and emits no Ready.
        if (result) {
            result_ = std::move(result);
            emit Ready();
        }
    }
    // The timer stops only once no run, wanted or cancelled, is left; Want starts it again.
    if (!run_ && ending_.empty())
        poll_->stop();
}

} // namespace pitchap
