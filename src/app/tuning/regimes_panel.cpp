// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/regimes_panel.h"

#include "app/chart/axis_scaling.h"
#include "app/chart/figure_text.h"
#include "app/chart/plane_chart_view.h"
#include "app/language/regime_name.h"
#include "app/tuning/requirement_texts.h"
#include "app/widgets/copyable_table.h"
#include "core/model/flight_regimes.h"
#include "core/tuning/tuning_update.h"

#include <QCoreApplication>
#include <QEvent>

#include <cmath>
#include <limits>
#include <optional>

namespace pitchap {
namespace {

// What the requirements need of one flight.
TTuningUpdate Fly(const TDesign& d) {
    // Derives Tnu from the ratios as iv over nu (e.g. iv 2 and nu 4 give 0.5) and flies the design
    // as given.
    TTunedDesign t;
    t.loop = d;
    t.Tnu = d.iv / d.nu;
    return FlyDesign(t);
}

// ShowChart indexes this by the regime's position in FlightRegimes, so it needs an entry for each
// regime.
const QColor RegimeColors[] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
    QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
    QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf),
};

// The robustness next to the regime's name, where the table need not scroll
// to show it; the requirements after it.
const int RobustColumn = 1;
const int FirstCheckColumn = 2;
// After the verdict: the requirement missed most often, the share on the
// draws a robust tuning tuned for.
const int MostMissedColumn = FirstCheckColumn + RequirementCount + 1;
// The columns run: name, robustness, one per requirement, verdict, most missed, tuning share. E.g.
// with five requirements the verdict is column 7, the most missed 8 and the tuning share 9.
const int TuningShareColumn = MostMissedColumn + 1;

// The entry of regime among shares, or none.
const TRegimeRobustness* EntryOf(const std::vector<TRegimeRobustness>& shares, int regime) {
    // Matches on the entry's regime field, not its position, so shares may be partial or out of
    // order.
    for (const TRegimeRobustness& r : shares)
        if (r.regime == regime)
            return &r;
    return nullptr;
}

} // namespace

TRegimesPanel::TRegimesPanel(QWidget* chart_parent, QWidget* table_parent, QObject* parent)
    : QObject(parent) {
    chart_ = new TPlaneChartView(false, QCoreApplication::translate("TuningWindow", "t, с"),
                                 QStringLiteral("h"), QStringLiteral("t"),
                                 QCoreApplication::translate("TuningWindow", "с"), chart_parent);
    // The headings must follow the order of the column constants above. The requirement headings
    // come from RequirementTexts, while the columns are placed by RequirementCount, so the two
    // must agree.
    QStringList headings = {QCoreApplication::translate("TuningWindow", "Режим"),
                            QCoreApplication::translate("TuningWindow", "Робастность, %")};
    for (std::size_t i = 0; i < RequirementTexts.size(); ++i)
        headings << RequirementShortLabel(i);
    headings << QCoreApplication::translate("TuningWindow", "Итог")
             << QCoreApplication::translate("TuningWindow", "Чаще всего нарушено")
             << QCoreApplication::translate("TuningWindow", "На подборе, %");
    table_ = new TCopyableTable(0, headings, table_parent);
    table_->horizontalHeaderItem(MostMissedColumn)
        ->setToolTip(QCoreApplication::translate(
            "TuningWindow", "Требование, которое не выполнено в наибольшем числе "
                            "выборок проверки устойчивости"));
    table_->horizontalHeaderItem(TuningShareColumn)
        ->setToolTip(QCoreApplication::translate(
            "TuningWindow", "Доля выборок, по которым шел робастный подбор, в которых "
                            "выполнены все требования (на новых выборках — "
                            "в столбце робастности)"));
    for (std::size_t i = 0; i < RequirementTexts.size(); ++i)
        table_->horizontalHeaderItem(FirstCheckColumn + static_cast<int>(i))
            ->setToolTip(RequirementLabel(i));
    // A general tip, until ShowRobustnessTip replaces it with the run's sample count and spread.
    table_->horizontalHeaderItem(RobustColumn)
        ->setToolTip(QCoreApplication::translate(
            "TuningWindow", "Доля выборок с коэффициентами C1 … C5 в пределах разброса, "
                            "в которых выполнены все требования; считается подбором "
                            "для всех режимов"));
    // Wider than the side has room for: it scrolls.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table_->setMinimumWidth(420);
    table_->setObjectName(QStringLiteral("tuningRegimesTable"));
    // Both views report their Show event to eventFilter, which then flies a tuning that was put
    // off while they were hidden.
    chart_->installEventFilter(this);
    table_->installEventFilter(this);
}

bool TRegimesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        Refresh();
    // Passes the event on to QObject's filter, which does not stop it, so the view still handles
    // its Show.
    return QObject::eventFilter(watched, event);
}

void TRegimesPanel::SetTuning(double mu, double iv, double nu,
                              const TDesignRequirements& requirements) {
    // The ratios are compared exactly. Any change to a ratio, or no tuning yet, means the regimes
    // must be flown again.
    const bool same_flight = have_ && mu == mu_ && iv == iv_ && nu == nu_;
    mu_ = mu, iv_ = iv, nu_ = nu;
    requirements_ = requirements;
    have_ = true;
    // Reuse needs flights that are both current and present; a stale or never-computed set falls
    // through to Refresh.
    if (same_flight && !stale_ && !flights_.empty()) {
        ShowTable(); // only the limits changed
        return;
    }
    // The set is marked stale first, so that if both views are hidden the next Show event does the
    // flying.
    stale_ = true;
    Refresh();
}

void TRegimesPanel::SetRobustness(const TGearRatios& ratios,
                                  std::vector<TRegimeRobustness> robustness,
                                  const TRegimeRobustnessSettings& settings,
                                  std::vector<TRegimeRobustness> tuning_robustness) {
    // The ratios are kept so ShowTable shows these shares only while the panel's tuning is still
    // the same set.
    robust_ratios_ = ratios;
    robustness_ = std::move(robustness);
    tuning_robustness_ = std::move(tuning_robustness);
    robust_settings_ = settings;
    ShowRobustnessTip();
    // Without flights, the table is filled later by Compute.
    if (!flights_.empty())
        ShowTable();
}

void TRegimesPanel::ClearRobustness() {
    // The ratios and settings stay, so the header tip keeps the last run's numbers.
    robustness_.clear();
    tuning_robustness_.clear();
    if (!flights_.empty())
        ShowTable();
}

void TRegimesPanel::SetNumberFormat(const TFormatSettings& format) {
    format_ = format;
    chart_->SetNumberFormat(format);
    ShowRobustnessTip();
    if (!flights_.empty())
        ShowTable();
}

void TRegimesPanel::ShowRobustnessTip() {
    // Without settings, the constructor's general tip stays.
    if (!robust_settings_)
        return;
    table_->horizontalHeaderItem(RobustColumn)
        ->setToolTip(QCoreApplication::translate(
                         "TuningWindow", "Доля из %1 выборок с коэффициентами C1 … C5 в пределах "
                                         "±%2 %, в которых выполнены все требования")
                         .arg(robust_settings_->samples_per_regime)
                         .arg(FigureText(robust_settings_->spread_percent, format_)));
}

void TRegimesPanel::Refresh() {
    // Flying is put off: it happens only for a stale tuning, and only while one of the two views
    // is shown.
    if (stale_ && (chart_->isVisible() || table_->isVisible()))
        Compute();
}

void TRegimesPanel::Compute() {
    // There is nothing to fly before SetTuning.
    if (!have_)
        return;
    flights_.clear();
    // One flight per regime, in FlightRegimes order, with that regime's C1 … C5 and the shared mu,
    // iv and nu. Row j and curve j are regime j.
    for (const TFlightRegime& r : FlightRegimes)
        flights_.push_back(Fly(TDesign{r.C[0], r.C[1], r.C[2], r.C[3], r.C[4], mu_, iv_, nu_}));
    stale_ = false;
    ShowTable();
    ShowChart();
}

void TRegimesPanel::ShowTable() {
    table_->setRowCount(static_cast<int>(flights_.size()));
    QStringList numbers; // as the chart's legend names the regimes
    for (std::size_t j = 0; j < flights_.size(); ++j)
        numbers << QString::number(j);
    table_->setVerticalHeaderLabels(numbers);
    for (std::size_t j = 0; j < flights_.size(); ++j) {
        const int row = static_cast<int>(j);
        table_->SetCell(row, 0, ShownRegimeName(FlightRegimes[j].name));
        const auto checks = CheckRequirements(flights_[j], requirements_);
        int met = 0;
        for (std::size_t i = 0; i < checks.size(); ++i) {
            const int column = FirstCheckColumn + static_cast<int>(i);
            table_->SetCell(row, column, CheckText(checks[i], format_));
            table_->SetCellMarked(row, column, !checks[i].met);
            met += checks[i].met ? 1 : 0;
        }
        const int last = FirstCheckColumn + RequirementCount;
        // When all are met, the cell shows the met text; otherwise it shows the count, e.g. 4 of 6
        // met shows 4/6, and the cell is marked.
        table_->SetCell(row, last,
                        met == RequirementCount
                            ? MetText(true)
                            : QStringLiteral("%1/%2").arg(met).arg(RequirementCount));
        table_->SetCellMarked(row, last, met < RequirementCount);
        QString share, missed, tuning_share;
        // Shares belong to the set they were measured for. Once the tuning changes, these cells go
        // blank rather than show another set's shares.
        if (robust_ratios_.mu == mu_ && robust_ratios_.iv == iv_ && robust_ratios_.nu == nu_) {
            if (const TRegimeRobustness* r = EntryOf(robustness_, row)) {
                share = FigureText(r->share_percent, format_);
                const std::optional<TRequirement> most = MostMissed(*r);
                // A dash where the entry names no requirement as most missed.
                missed =
                    most ? RequirementLabel(static_cast<std::size_t>(*most)) : QStringLiteral("—");
            }
            if (const TRegimeRobustness* r = EntryOf(tuning_robustness_, row))
                tuning_share = FigureText(r->share_percent, format_);
        }
        table_->SetCell(row, RobustColumn, share);
        table_->SetCell(row, MostMissedColumn, missed);
        table_->SetCell(row, TuningShareColumn, tuning_share);
    }
    table_->FitToContents();
}

void TRegimesPanel::ShowChart() {
    TPlaneChartData data;
    // Sample indices run from 1 to Count inclusive, for both the times and the values.
    for (int k = 1; k <= TSampleArray::Count; ++k)
        data.x.push_back(SampleTime(k));
    std::vector<double> all;
    for (std::size_t j = 0; j < flights_.size(); ++j) {
        const TSampleArray* euler = flights_[j].euler.get();
        TChartColumn column{QCoreApplication::translate("TuningWindow", "№ %1").arg(j),
                            QPen(RegimeColors[j], 1.5),
                            {}};
        column.y.reserve(TSampleArray::Count);
        for (int k = 1; k <= TSampleArray::Count; ++k) {
            // A regime without a Euler series still gets a curve, made of NaN values.
            const double v =
                euler != nullptr ? (*euler)[k] : std::numeric_limits<double>::quiet_NaN();
            column.y.push_back(v);
            if (std::fabs(v) <= 10) // a diverging run does not hide the others
                all.push_back(v);
        }
        data.columns.push_back(std::move(column));
    }
    // The x range ends at the last sample time. The y range comes only from values within ±10, so
    // a curve beyond that is still drawn but does not set the scale.
    data.x_range = AxisRangeFor(0.0, data.x.back());
    data.y_range = AxisRangeForData(all);
    chart_->Show(std::move(data));
}

} // namespace pitchap
