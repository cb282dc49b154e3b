// SPDX-License-Identifier: GPL-3.0-or-later
// The section "Разброс параметров" of the analysis window: how the design of
// the latest Build behaves when C1 … C5 are known only within a spread.
// The fields take the spread in percent, the number of samples and the seed
// of the draws (the same seed gives the same samples as
// `pitchap-cli --monte-carlo N --spread P --seed S`); "Запустить" starts the
// run on threads of its own, the bar shows its progress and "Отменить" or a
// new Build ends it. The results: the summary tables, histograms of the
// overshoot and the 5 % settling time of the settled samples, and the
// envelope of the responses with the nominal response.
#pragma once

#include "app/analysis/parameter_spread_work.h"
#include "app/work/background_run.h"
#include "core/analysis/closed_loop_model.h"
#include "core/text/format_settings.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
QT_END_NAMESPACE

namespace pitchap {

class TPlaneChartView;
class TCopyableTable;

class TParameterSpreadSection : public QWidget {
    Q_OBJECT

public:
    // Its fields, tables and charts read and show numbers under format.
    explicit TParameterSpreadSection(const TFormatSettings& format, QWidget* parent = nullptr);
    ~TParameterSpreadSection() override;

    // The design the runs start from; ends a run and clears the results.
    void SetDesign(const TDesign& design);
    // Starts a run with the fields' values (a wrong field is named in the
    // status line instead).
    void Start();
    void Cancel();
    // The tables and charts show their numbers again under the new format,
    // and a spread the field holds is written under it.
    void SetNumberFormat(const TFormatSettings& format);

    bool Running() const { return run_ != nullptr; }
    // The gate every run started from now on passes first (none by default).
    void SetRunGate(std::shared_ptr<TRunGate> gate) { gate_ = std::move(gate); }
    const TSpreadResult* Result() const { return result_ ? &*result_ : nullptr; }
    // The result's tables as shown: the counts, the figures' spread, the
    // worst sample.
    std::vector<const TCopyableTable*> ResultTables() const { return {counts_, figures_, worst_}; }

    // What the fields hold as the next run reads them: none where a field's
    // text is not a value a run takes.
    std::optional<double> SpreadPercent() const;
    std::optional<std::uint64_t> Samples() const;
    std::optional<std::uint64_t> Seed() const;
    // The fields show these values, as if typed (the spread to the bit).
    void SetFields(double spread_percent, std::uint64_t samples, std::uint64_t seed);

signals:
    // The text of a field changed.
    void FieldsChanged();

private:
    void Poll();
    void Stop(const QString& status);
    void ShowResult();
    void ClearResult();

    TFormatSettings format_;
    std::optional<TDesign> design_;
    std::unique_ptr<TBackgroundRun<TSpreadWork>> run_;
    std::shared_ptr<TRunGate> gate_;
    std::optional<TSpreadResult> result_;
    QTimer* poll_timer_ = nullptr;

    QLineEdit* spread_ = nullptr;
    QLineEdit* samples_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    TCopyableTable* counts_ = nullptr;
    TCopyableTable* figures_ = nullptr;
    TCopyableTable* worst_ = nullptr;
    TPlaneChartView* overshoot_chart_ = nullptr;
    TPlaneChartView* settling_chart_ = nullptr;
    TPlaneChartView* envelope_chart_ = nullptr;
};

} // namespace pitchap
