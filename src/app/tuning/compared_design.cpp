// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/compared_design.h"

#include "app/tuning/requirement_texts.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/number_qtext.h"

#include <QCoreApplication>
#include <QStringList>

namespace pitchap {

// The request's loop is the stored design itself. Tnu = iv / nu and the designed ratios are set
// from the kept mu, iv and nu, so the update flies the design at the ratios it was stored with.
TComparedDesign ComparedDesignOf(const TStoredDesign& stored) {
    TTuningRequest request;
    const TDesign& kept = stored.design;
    request.design.loop = kept;
    request.design.Tnu = kept.iv / kept.nu;
    request.design.designed.mu = kept.mu;
    request.design.designed.iv = kept.iv;
    request.design.designed.nu = kept.nu;
    request.design.designed.Tnu = request.design.Tnu;
    return {QString::fromStdString(stored.name), UpdateTuning(request)};
}

void ShowDesignComparison(TCopyableTable& table, const TTuningUpdate* current,
                          const std::vector<TComparedDesign>& compared,
                          const TDesignRequirements& requirements, const TFormatSettings& format) {
    // The current tuning, when given, comes first, then the compared designs in their order; the
    // pointers are used only within this call.
    std::vector<const TTuningUpdate*> updates;
    QStringList headings = {QCoreApplication::translate("TuningWindow", "Показатель"),
                            QCoreApplication::translate("TuningWindow", "Требование")};
    if (current != nullptr) {
        updates.push_back(current);
        headings << QCoreApplication::translate("TuningWindow", "Текущий");
    }
    for (const TComparedDesign& c : compared) {
        updates.push_back(&c.update);
        headings << c.name;
    }
    // Two fixed columns plus one per update: the current tuning and two stored designs give five
    // columns.
    table.setColumnCount(static_cast<int>(headings.size()));
    table.setHorizontalHeaderLabels(headings);
    const QStringList values = {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
                                QStringLiteral("C4"), QStringLiteral("C5"), QStringLiteral("mu"),
                                QStringLiteral("iv"), QStringLiteral("nu")};
    // The rows are laid out as 8 rows of numbers (C1 … C5, mu, iv, nu), then one row per
    // requirement, then the total row last.
    const int checked_from = static_cast<int>(values.size());
    table.setRowCount(checked_from + RequirementCount + 1);
    for (int row = 0; row < checked_from; ++row) {
        table.SetCell(row, 0, values[row]);
        // Coefficients and ratios have no requirement, so their second column is left empty.
        table.SetCell(row, 1, QString());
    }
    for (std::size_t i = 0; i < RequirementTexts.size(); ++i) {
        const int row = checked_from + static_cast<int>(i);
        table.SetCell(row, 0, RequirementLabel(i));
        // Each requirement's limit is read from requirements through the member pointer in its
        // text entry.
        table.SetCell(row, 1,
                      LimitText(RequirementTexts[i].at_most,
                                requirements.*RequirementTexts[i].limit, format));
    }
    const int total_row = checked_from + RequirementCount;
    table.SetCell(total_row, 0,
                  QCoreApplication::translate("TuningWindow", "Выполнено требований"));
    table.SetCell(total_row, 1, QString());
    for (std::size_t k = 0; k < updates.size(); ++k) {
        const int column = 2 + static_cast<int>(k);
        const TDesign& d = updates[k]->design.loop;
        // This order must match the row names in values above.
        const double numbers[] = {d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu};
        for (int row = 0; row < checked_from; ++row)
            table.SetCell(row, column, NumberText(numbers[row], format));
        const auto checks = CheckRequirements(*updates[k], requirements);
        int met = 0;
        for (std::size_t i = 0; i < checks.size(); ++i) {
            const int row = checked_from + static_cast<int>(i);
            table.SetCell(row, column, CheckText(checks[i], format));
            // A requirement that is not met is marked in that design's column.
            table.SetCellMarked(row, column, !checks[i].met);
            met += checks[i].met ? 1 : 0;
        }
        table.SetCell(
            total_row, column,
            QCoreApplication::translate("TuningWindow", "%1 из %2").arg(met).arg(RequirementCount));
        // The total reads, for example, "6 из 7" and is marked whenever fewer than all
        // requirements are met.
        table.SetCellMarked(total_row, column, met < RequirementCount);
    }
    // Sized only after every cell is filled, so the widest text of any column counts.
    table.FitToContents();
}

} // namespace pitchap
