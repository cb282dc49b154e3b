// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the tuned loop in the tuning window, a row each: its name,
// its value and, where a requirement limits it, the limit ("≤ 10") and
// whether it is met (✓/✗). The rows of the requirements follow the
// requirements' table, in its order; beside them stand the exact response's
// figures, checked against the same limits as the Euler run's, and figures
// shown only (the rise time, Mt, the disk margin, and the ratios' ranges of
// stability). A figure that does not exist or could not be computed is "—".
#pragma once

#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/tuning_update.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace pitchap {

class TCopyableTable;

// One row of the figures table.
struct TFigureRow {
    QString name;
    QString value;
    QString requirement; // empty: shown only
    bool met = true;
};

// The rows of the figures of u against the requirements, their numbers
// under format: what the table shows, and what the design report prints.
std::vector<TFigureRow> FigureRows(const TTuningUpdate& u, const TDesignRequirements& requirements,
                                   const TFormatSettings& format);

class TTuningFigures : public QWidget {
    Q_OBJECT

public:
    explicit TTuningFigures(QWidget* parent = nullptr);

    // The figures of u against the requirements, their numbers under format.
    void Show(const TTuningUpdate& u, const TDesignRequirements& requirements,
              const TFormatSettings& format);

    TCopyableTable* Table() const { return table_; }

private:
    TCopyableTable* table_ = nullptr;
};

} // namespace pitchap
