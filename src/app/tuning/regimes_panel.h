// SPDX-License-Identifier: GPL-3.0-or-later
// The tuned gear ratios flown in all eight flight regimes: their Euler
// responses together on one chart, and a table row per regime with its
// figures against the requirements, and the share of coefficient draws in
// which those ratios meet every requirement where a tuning for the regimes
// measured it (on fresh draws, and on those a robust tuning tuned for),
// with the requirement the draws miss most often. Both show on tabs of the tuning window;
// the flights are computed only while one of them is in sight, once per
// change.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/tuning_update.h"

#include <QObject>

#include <optional>
#include <vector>

namespace pitchap {

class TPlaneChartView;
class TCopyableTable;

class TRegimesPanel : public QObject {
    Q_OBJECT

public:
    // The chart and the table are children of the given parents; a table
    // without one is placed by the caller.
    TRegimesPanel(QWidget* chart_parent, QWidget* table_parent, QObject* parent = nullptr);

    // The number format of the chart and the table; a change relabels both.
    void SetNumberFormat(const TFormatSettings& format);

    TPlaneChartView* Chart() const { return chart_; }
    TCopyableTable* Table() const { return table_; }

    // New ratios or requirements: recomputed at once if in sight, else when
    // Refresh finds them in sight.
    void SetTuning(double mu, double iv, double nu, const TDesignRequirements& requirements);
    void Refresh();
    // Computes now, in sight or not.
    void Compute();
    // The robustness of a tuning for the regimes: shown in its columns while
    // the ratios are those it was measured for. tuning_robustness: a robust
    // tuning's shares on the draws it tuned for (empty for none).
    void SetRobustness(const TGearRatios& ratios, std::vector<TRegimeRobustness> robustness,
                       const TRegimeRobustnessSettings& settings,
                       std::vector<TRegimeRobustness> tuning_robustness = {});
    // No robustness to show.
    void ClearRobustness();
    // The flights of the last computation, by regime.
    const std::vector<TTuningUpdate>& Flights() const { return flights_; }

protected:
    // A chart or table coming into sight catches up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTable();
    void ShowChart();
    void ShowRobustnessTip();

    TPlaneChartView* chart_ = nullptr;
    TCopyableTable* table_ = nullptr;
    double mu_ = 0, iv_ = 0, nu_ = 0;
    TDesignRequirements requirements_;
    bool have_ = false;
    bool stale_ = false;
    std::vector<TTuningUpdate> flights_;
    TGearRatios robust_ratios_;
    std::vector<TRegimeRobustness> robustness_;
    std::vector<TRegimeRobustness> tuning_robustness_;
    std::optional<TRegimeRobustnessSettings> robust_settings_;
    TFormatSettings format_;
};

} // namespace pitchap
