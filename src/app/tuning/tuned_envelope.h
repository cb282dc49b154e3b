// SPDX-License-Identifier: GPL-3.0-or-later
// The envelope of the step responses of the set on the tuning window's
// sliders over drawn aircraft: C1 … C5 drawn within ± spread percent of the
// coefficients in view, as the analysis window's Monte Carlo draws them, the
// ratios those on the sliders. Computed on a thread of its own (a
// TBackgroundRun of the analysis window's Monte Carlo work), so the window
// keeps taking input meanwhile.
//
// The window says which aircraft it wants the envelope for at each redraw;
// a run for other aircraft is cancelled at once and left to end on its own
// thread, and a new run starts: a drag of a slider never waits for a run,
// and at most the latest aircraft are computed for. An envelope is handed
// out only for the very aircraft (bit for bit) it was computed for, so a
// result that comes late is never shown for new ratios.
#pragma once

#include "app/analysis/parameter_spread_work.h"
#include "app/work/background_run.h"
#include "core/model/design.h"
#include "core/uncertainty/monte_carlo.h"
#include "core/uncertainty/response_envelope.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

namespace pitchap {

class TRunGate;

class TTunedEnvelope : public QObject {
    Q_OBJECT

public:
    // The drawn aircraft of every envelope, and the seed of their draws.
    static constexpr std::uint64_t Samples = 500;
    static constexpr std::uint64_t Seed = 1;

    explicit TTunedEnvelope(QObject* parent = nullptr);
    // Cancels the runs and waits for their threads.
    ~TTunedEnvelope() override;

    // The Monte Carlo settings of the envelope of a design: its coefficients
    // drawn within ± spread_percent, its ratios.
    static TMonteCarloSettings SettingsFor(const TDesign& d, double spread_percent);

    // The envelope is wanted for these aircraft: starts a run unless one for
    // them runs or has ended, and cancels a run for others.
    void Want(const TMonteCarloSettings& s);
    // No envelope is wanted any more: a run is cancelled, a result kept.
    void Drop();
    // The envelope computed for exactly these aircraft; null when there is
    // none (yet).
    const TResponseEnvelope* For(const TMonteCarloSettings& s) const;
    // A run for the aircraft wanted last is under way.
    bool Running() const { return run_ != nullptr; }
    // No run, cancelled or not, has a thread any more.
    bool Idle() const { return !run_ && ending_.empty(); }

    // The gate every run started from now on passes first (tests only).
    void SetRunGate(std::shared_ptr<TRunGate> gate) { gate_ = std::move(gate); }

signals:
    // The envelope of the aircraft wanted last is there.
    void Ready();

private:
    void Poll();

    using TRun = TBackgroundRun<TSpreadWork>;
    std::unique_ptr<TRun> run_;
    std::optional<TMonteCarloSettings> running_for_;
    // Cancelled runs, until their threads end.
    std::vector<std::unique_ptr<TRun>> ending_;
    std::optional<TSpreadResult> result_;
    std::shared_ptr<TRunGate> gate_;
    QTimer* poll_ = nullptr;
};

} // namespace pitchap
