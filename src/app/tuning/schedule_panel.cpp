// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/schedule_panel.h"

#include "app/chart/figure_text.h"
#include "app/language/regime_name.h"
#include "app/tuning/requirement_texts.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/user_text.h"
#include "core/model/flight_regimes.h"
#include "core/project/project_tuning.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace pitchap {
namespace {

// The columns of the sets' table.
// The regimes are the rows' headings, as in the regimes' table.
enum TSetColumn {
    // PutColumn holds a button widget rather than text, which is why its heading is empty.
    PutColumn,
    ScheduleSetColumn,
    ScheduleShareColumn,
    FixedShareColumn,
    ClosedFormSetColumn,
    ClosedFormShareColumn,
};

// The rows of the designs' table, and its columns.
enum TDesignRow { ClosedFormRow, FixedRow, ScheduleRow };
// The designs' table holds one row per TDesignRow and these four columns.
enum TDesignColumn { DesignSetColumn, WorstSettlingColumn, LeastShareColumn, MeetsColumn };

// The three ratios in the order of the heading "mu; iv; nu", each written by FigureText.
QString SetText(const TGearRatios& r, const TFormatSettings& format) {
    return QStringLiteral("%1; %2; %3")
        .arg(FigureText(r.mu, format), FigureText(r.iv, format), FigureText(r.nu, format));
}

// A regime outside FlightRegimes gives an empty name, which then serves as an empty tooltip.
QString RegimeName(int regime) {
    if (regime < 0 || regime >= static_cast<int>(FlightRegimes.size()))
        return QString();
    return ShownRegimeName(FlightRegimes[static_cast<std::size_t>(regime)].name);
}

// At most as high as its rows and a horizontal scroll bar, and at least
// as high as rows of them: the table scrolls where the side is short.
void FitHeight(QTableWidget& table, int rows) {
    // The frame is the header, both borders and the horizontal scroll bar. Example: header 25,
    // frame width 1, scroll bar 15 gives 42; with five rows of 30 and rows = 3, the minimum is 42
    // + 90 = 132 and the maximum 42 + 150 = 192.
    const int frame = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth() +
                      table.horizontalScrollBar()->sizeHint().height();
    int all = frame, least = frame;
    for (int row = 0; row < table.rowCount(); ++row) {
        all += table.rowHeight(row);
        if (row < rows)
            least += table.rowHeight(row);
    }
    table.setMinimumHeight(least);
    table.setMaximumHeight(all);
}

// The width of a table with all its columns shown whole: its row headings,
// its columns, its frame and, where it may scroll down, the scroll bar.
int FullWidth(const QTableWidget& table) {
    // The header's length is the sum of the column widths.
    int width = table.horizontalHeader()->length() + 2 * table.frameWidth();
    // Visibility is checked against the table itself, so the width comes out right while the panel
    // is still hidden.
    if (table.verticalHeader()->isVisibleTo(&table))
        width += table.verticalHeader()->sizeHint().width();
    // Counts the scroll bar for the sets' table (as needed) but not for the designs' table (always
    // off).
    if (table.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += table.verticalScrollBar()->sizeHint().width();
    return width;
}

// Matches by regime, not by position, since the closed-form sets and the schedule need not line
// up; nullptr when the regime has no set.
const TProjectScheduledSet* SetOf(const std::vector<TProjectScheduledSet>& sets, int regime) {
    for (const TProjectScheduledSet& s : sets)
        if (s.regime == regime)
            return &s;
    return nullptr;
}

} // namespace

// The panel starts hidden; Show makes it visible only for a non-empty schedule.
TSchedulePanel::TSchedulePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tuningSchedule"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = NewPlainLabel(this);
    heading->setText(QCoreApplication::translate("TuningWindow", "Набор на каждый режим"));
    layout->addWidget(heading);
    // No rows yet: ShowTables sets one row per scheduled set.
    sets_ = new TCopyableTable(0,
                               {QString(), QStringLiteral("mu; iv; nu"),
                                QCoreApplication::translate("TuningWindow", "Доля, %"),
                                QCoreApplication::translate("TuningWindow", "Один набор, %"),
                                QCoreApplication::translate("TuningWindow", "По формулам"),
                                QCoreApplication::translate("TuningWindow", "Доля, %")},
                               this);
    sets_->setObjectName(QStringLiteral("tuningScheduleTable"));
    sets_->horizontalHeaderItem(ScheduleSetColumn)
        ->setToolTip(QCoreApplication::translate("TuningWindow",
                                                 "Набор, подобранный для одного этого режима"));
    sets_->horizontalHeaderItem(ScheduleShareColumn)
        ->setToolTip(QCoreApplication::translate(
            "TuningWindow", "Доля новых выборок C1 … C5, в которых набор режима "
                            "выполняет все требования"));
    sets_->horizontalHeaderItem(FixedShareColumn)
        ->setToolTip(QCoreApplication::translate("TuningWindow",
                                                 "Та же доля для одного набора на все режимы"));
    sets_->horizontalHeaderItem(ClosedFormSetColumn)
        ->setToolTip(QCoreApplication::translate(
            "TuningWindow", "Набор, рассчитанный по формулам для коэффициентов режима"));
    sets_->horizontalHeaderItem(ClosedFormShareColumn)
        ->setToolTip(QCoreApplication::translate(
            "TuningWindow", "Та же доля для набора, рассчитанного по формулам"));
    // Wider than the side has room for: it scrolls.
    sets_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    sets_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sets_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sets_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(sets_, 1); // as high as its rows where there is room
    designs_ =
        new TCopyableTable(0,
                           {QCoreApplication::translate("TuningWindow", "Набор"),
                            QCoreApplication::translate("TuningWindow", "Худшее t5%, с"),
                            QCoreApplication::translate("TuningWindow", "Наименьшая доля, %"),
                            QCoreApplication::translate("TuningWindow", "Итог")},
                           this);
    designs_->setObjectName(QStringLiteral("tuningDesignsTable"));
    designs_->horizontalHeaderItem(WorstSettlingColumn)
        ->setToolTip(QCoreApplication::translate("TuningWindow",
                                                 "Наибольшее по режимам время регулирования 5 % на "
                                                 "номинальных коэффициентах"));
    designs_->horizontalHeaderItem(LeastShareColumn)
        ->setToolTip(QCoreApplication::translate(
            "TuningWindow", "Наименьшая по режимам доля новых выборок, в которых "
                            "выполнены все требования"));
    designs_->horizontalHeaderItem(MeetsColumn)
        ->setToolTip(QCoreApplication::translate(
            "TuningWindow", "Требования на номинальных коэффициентах и требуемая доля "
                            "выполнены в каждом режиме"));
    // Three fixed rows whose headings must follow the order of TDesignRow: ClosedFormRow,
    // FixedRow, ScheduleRow.
    designs_->setRowCount(3);
    designs_->setVerticalHeaderLabels({QCoreApplication::translate("TuningWindow", "По формулам"),
                                       QCoreApplication::translate("TuningWindow", "Один набор"),
                                       QCoreApplication::translate("TuningWindow", "По режиму")});
    // Neither table asks the side for more room than it has.
    designs_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    designs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No vertical scroll bar: FitHeight with three rows makes the minimum and maximum heights
    // equal, so all rows always fit.
    designs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    designs_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(designs_);
    hide();
}

// Wide enough to show both tables whole, so the side can offer that room before the tables need to
// scroll.
QSize TSchedulePanel::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    hint.setWidth(std::max({hint.width(), FullWidth(*sets_), FullWidth(*designs_)}));
    return hint;
}

QWidget* TSchedulePanel::PutButton(int row) const {
    return sets_->cellWidget(row, PutColumn);
}

// The tables are refilled even when the panel is hidden, so they are current once it shows.
void TSchedulePanel::Show(const TProjectRegimeTuning& tuning) {
    tuning_ = tuning;
    setVisible(!tuning_.schedule.empty());
    ShowTables();
}

void TSchedulePanel::SetNumberFormat(const TFormatSettings& format) {
    format_ = format;
    ShowTables();
}

void TSchedulePanel::ShowTables() {
    const std::vector<TProjectScheduledSet>& schedule = tuning_.schedule;
    const double required = tuning_.choice.required_share_percent;
    const std::vector<TRegimeRobustness> no_shares;
    // The one-set tuning's shares by regime; an empty list when there is no result, which leaves
    // its cells empty.
    const std::vector<TRegimeRobustness>& fixed =
        tuning_.result ? tuning_.result->robustness : no_shares;
    sets_->setRowCount(static_cast<int>(schedule.size()));
    QStringList numbers;
    for (const TProjectScheduledSet& s : schedule)
        numbers << QString::number(s.regime);
    sets_->setVerticalHeaderLabels(numbers);
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        const TProjectScheduledSet& s = schedule[i];
        const int row = static_cast<int>(i);
        sets_->verticalHeaderItem(row)->setToolTip(RegimeName(s.regime));
        // A row's button is reused when it already has one, so refreshing does not pile up
        // buttons.
        auto* put = qobject_cast<QPushButton*>(sets_->cellWidget(row, PutColumn));
        if (put == nullptr) {
            put =
                new QPushButton(QCoreApplication::translate("TuningWindow", "На ползунки"), sets_);
            put->setObjectName(QStringLiteral("putScheduledSet"));
            sets_->setCellWidget(row, PutColumn, put);
        }
        // Drops the old connection first; otherwise a click would also emit the ratios of every
        // earlier refresh.
        put->disconnect(this);
        // The ratios are copied into the lambda because s refers into tuning_, which a later Show
        // replaces.
        const TGearRatios ratios = s.ratios;
        connect(put, &QPushButton::clicked, this, [this, ratios] { emit PutOnSliders(ratios); });
        put->setToolTip(QCoreApplication::translate(
                            "TuningWindow", "Ставит набор режима %1 на ползунки mu, iv, nu. "
                                            "Коэффициенты C1 … C5 остаются прежними: на каком "
                                            "самолете проверять набор, выбираете вы.")
                            .arg(s.regime));
        sets_->SetCell(row, ScheduleSetColumn, SetText(s.ratios, format_));
        sets_->SetCell(row, ScheduleShareColumn, FigureText(s.fresh_share_percent, format_));
        // Marked below the required share, e.g. 93 against 95 is marked and 95 is not.
        sets_->SetCellMarked(row, ScheduleShareColumn, s.fresh_share_percent < required);
        QString fixed_share;
        // The fixed set's share is found by regime; with no match the cell stays empty.
        for (const TRegimeRobustness& r : fixed)
            if (r.regime == s.regime) {
                fixed_share = FigureText(r.share_percent, format_);
                sets_->SetCellMarked(row, FixedShareColumn, r.share_percent < required);
            }
        sets_->SetCell(row, FixedShareColumn, fixed_share);
        // A regime without a closed-form set gets empty cells and no mark.
        const TProjectScheduledSet* c = SetOf(tuning_.closed_form, s.regime);
        sets_->SetCell(row, ClosedFormSetColumn, c ? SetText(c->ratios, format_) : QString());
        sets_->SetCell(row, ClosedFormShareColumn,
                       c ? FigureText(c->fresh_share_percent, format_) : QString());
        sets_->SetCellMarked(row, ClosedFormShareColumn, c && c->fresh_share_percent < required);
    }
    sets_->FitToContents();
    // At least three rows stay in view before the sets' table scrolls; with fewer rows it is only
    // as high as they are.
    FitHeight(*sets_, 3);
    // Tab goes from the sets' table through its buttons to the designs'.
    QWidget* previous = sets_;
    for (int row = 0; row < sets_->rowCount(); ++row)
        if (QWidget* put = PutButton(row)) {
            QWidget::setTabOrder(previous, put);
            previous = put;
        }
    QWidget::setTabOrder(previous, designs_);

    // The least share is the minimum over the regimes, e.g. 97, 92, 99 give 92. With 95 required
    // the one set then fails even when its nominal requirements are met.
    TDesignSummary one;
    if (const std::optional<TProjectRegimeTuningResult>& r = tuning_.result) {
        one.worst_settling_5_s = r->worst_settling_5_s;
        one.least_fresh_share_percent = fixed.empty() ? 0.0 : fixed.front().share_percent;
        for (const TRegimeRobustness& f : fixed)
            one.least_fresh_share_percent =
                std::min(one.least_fresh_share_percent, f.share_percent);
        // An empty share list never counts as meeting, since no regime was measured.
        one.meets = r->meets && !fixed.empty() && one.least_fresh_share_percent >= required;
    }
    // Marks the verdict cell whenever the design does not meet the requirements.
    const auto show = [this](int row, const QString& set, const TDesignSummary& s) {
        designs_->SetCell(row, DesignSetColumn, set);
        designs_->SetCell(row, WorstSettlingColumn, FigureText(s.worst_settling_5_s, {}, format_));
        designs_->SetCell(row, LeastShareColumn, FigureText(s.least_fresh_share_percent, format_));
        designs_->SetCell(row, MeetsColumn, MetText(s.meets));
        designs_->SetCellMarked(row, MeetsColumn, !s.meets);
    };
    // The closed-form and scheduled designs have a set per regime, so their set cell says "по
    // режиму" and their figures come from Summarise.
    show(ClosedFormRow, QCoreApplication::translate("TuningWindow", "по режиму"),
         Summarise(tuning_.closed_form));
    // The one-set row shows that set's ratios, or nothing when there is no result.
    show(FixedRow, tuning_.result ? SetText(tuning_.result->ratios, format_) : QString(), one);
    show(ScheduleRow, QCoreApplication::translate("TuningWindow", "по режиму"),
         Summarise(schedule));
    designs_->FitToContents();
    FitHeight(*designs_, 3);
    // The columns' widths changed: the side takes the new width hint.
    updateGeometry();
}

} // namespace pitchap
