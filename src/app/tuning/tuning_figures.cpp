// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_figures.h"

#include "app/chart/figure_text.h"
#include "app/tuning/requirement_texts.h"
#include "app/widgets/copyable_table.h"
#include "core/model/step_metrics.h"
#include "core/tuning/requirement_table.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <vector>

namespace pitchap {

namespace {

// Each requirement's figure as this table names it, in the requirements'
// order: the Euler run's where the requirement is on it.
const std::array<const char*, RequirementCount> RequirementFigureNames{{
    QT_TRANSLATE_NOOP("TuningWindow", "Перерегулирование (Эйлер), %"),
    QT_TRANSLATE_NOOP("TuningWindow", "Время регулирования 5 % (Эйлер), с"),
    QT_TRANSLATE_NOOP("TuningWindow", "Наименьшее демпфирование комплексных полюсов"),
    QT_TRANSLATE_NOOP("TuningWindow", "Запас по фазе, °"),
    QT_TRANSLATE_NOOP("TuningWindow", "Запас по амплитуде, дБ"),
    QT_TRANSLATE_NOOP("TuningWindow", "Запас по запаздыванию, с"),
    QT_TRANSLATE_NOOP("TuningWindow", "Ms (пик чувствительности)"),
    QT_TRANSLATE_NOOP("TuningWindow", "Пиковая команда (Эйлер)"),
}};

// "—" for a figure that does not exist or could not be computed (NaN).
QString Figure(const std::optional<double>& value, const TFormatSettings& format) {
    return FigureText(value, QString(), format);
}

QString RangesText(const std::vector<TStabilityInterval>& ranges, const TFormatSettings& format) {
    if (ranges.empty())
        return QCoreApplication::translate("TuningWindow", "нет");
    QStringList parts;
    for (const TStabilityInterval& r : ranges)
        parts
            << QStringLiteral("(%1; %2)").arg(FigureText(r.from, format), FigureText(r.to, format));
    return parts.join(QStringLiteral(" ∪ "));
}

// The rows that follow a requirement's own: the exact response's figure
// under the same limit, and the figures shown only that belong beside it.
void AddRowsAfter(const TRequirementInfo& t, const TTuningUpdate& u, const QString& limit_text,
                  double limit, const TFormatSettings& format, std::vector<TFigureRow>& rows) {
    // The exact response's metrics, which are checked here against the limit that the Euler run's
    // figures are checked against in FigureRows.
    const TStepMetrics& x = u.analysis.exact_metrics;
    const auto exact = [&](const QString& name, const std::optional<double>& value) {
        // A missing figure counts as not met. Otherwise at_most chooses the direction: with a
        // limit of 10 and at_most, 8 is met and 12 is not; without at_most, the value must be at
        // least the limit.
        const bool met = value && (t.at_most ? *value <= limit : *value >= limit);
        rows.push_back({name, Figure(value, format), limit_text, met});
    };
    // These rows get an empty requirement, so Show leaves their last cell blank and never marks
    // them; met stays true so a shown-only row never counts as failed.
    const auto shown = [&](const QString& name, const std::optional<double>& value) {
        rows.push_back({name, Figure(value, format), QString(), true});
    };
    // Only these four requirements add rows after their own; every other requirement has just its
    // own row.
    switch (t.requirement) {
    case TRequirement::Overshoot:
        exact(QCoreApplication::translate("TuningWindow", "Перерегулирование (точное), %"),
              x.overshoot_percent);
        break;
    case TRequirement::SettlingTime:
        exact(QCoreApplication::translate("TuningWindow", "Время регулирования 5 % (точное), с"),
              x.settling_time_5_s);
        shown(QCoreApplication::translate("TuningWindow", "Время нарастания (точное), с"),
              x.rise_time_s);
        break;
    case TRequirement::SensitivityPeak:
        // Mt and the disk margin exist only when the update carries a robustness result; without
        // one both rows read "—".
        shown(
            QCoreApplication::translate("TuningWindow", "Mt (пик дополнительной чувствительности)"),
            u.robustness ? std::optional<double>(u.robustness->complementary_peak) : std::nullopt);
        shown(QCoreApplication::translate("TuningWindow", "Дисковый запас α"),
              u.robustness ? std::optional<double>(u.robustness->disk_margin) : std::nullopt);
        break;
    case TRequirement::PeakCommand:
        // One row per gear ratio, listing the intervals of that ratio over which the loop is
        // stable.
        for (TGearRatio g : AllGearRatios)
            rows.push_back({QCoreApplication::translate("TuningWindow", "Устойчиво при %1 ∈")
                                .arg(QString::fromLatin1(GearRatioName(g))),
                            RangesText(u.RangesOf(g), format), QString(), true});
        break;
    default:
        break;
    }
}

} // namespace

// The table starts with no rows; Show sets the row count each time it fills it.
TTuningFigures::TTuningFigures(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tuningFiguresSection"));
    // The table keeps the height of its rows; the space below stays empty.
    auto* layout = new QVBoxLayout(this);
    table_ = new TCopyableTable(0,
                                {QCoreApplication::translate("TuningWindow", "Показатель"),
                                 QCoreApplication::translate("TuningWindow", "Значение"),
                                 QCoreApplication::translate("TuningWindow", "Требование"),
                                 QCoreApplication::translate("TuningWindow", "Выполнено")},
                                this);
    table_->setObjectName(QStringLiteral("tuningFigures"));
    layout->addWidget(table_);
    // The stretch under the table takes the spare height, so the table stays at the top.
    layout->addStretch(1);
}

std::vector<TFigureRow> FigureRows(const TTuningUpdate& u, const TDesignRequirements& requirements,
                                   const TFormatSettings& format) {
    // The Euler run's figures and the loop's against the requirements as the
    // core checks them.
    const auto checks = CheckRequirements(u, requirements);
    std::vector<TFigureRow> rows;
    for (std::size_t i = 0; i < RequirementTable.size(); ++i) {
        const TRequirementInfo& t = RequirementTable[i];
        // The table entry holds a pointer to the member of TDesignRequirements that limits this
        // requirement.
        const double limit = requirements.*t.limit;
        const QString limit_text = LimitText(t.at_most, limit, format);
        // Each requirement's own row comes first, followed by the rows AddRowsAfter adds for it,
        // so the rows follow the requirements' table.
        rows.push_back({QCoreApplication::translate("TuningWindow", RequirementFigureNames[i]),
                        CheckValueText(checks[i], format), limit_text, checks[i].met});
        AddRowsAfter(t, u, limit_text, limit, format, rows);
    }
    return rows;
}

void TTuningFigures::Show(const TTuningUpdate& u, const TDesignRequirements& requirements,
                          const TFormatSettings& format) {
    // The row list is built again on every call. setRowCount trims any rows a longer earlier list
    // left behind.
    const std::vector<TFigureRow> rows = FigureRows(u, requirements, format);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TFigureRow& r = rows[static_cast<std::size_t>(i)];
        table_->SetCell(i, 0, r.name);
        table_->SetCell(i, 1, r.value);
        table_->SetCell(i, 2, r.requirement);
        // Only a row with a limit text counts as checked. Shown-only rows get an empty "Выполнено"
        // cell and are never marked.
        const bool checked = !r.requirement.isEmpty();
        table_->SetCell(i, 3, checked ? MetText(r.met) : QString());
        table_->SetCellMarked(i, 3, checked && !r.met);
    }
    // Sizes the table to its new rows.
    table_->FitToContents();
}

} // namespace pitchap
