// SPDX-License-Identifier: GPL-3.0-or-later
// A stored design as the tuning window draws it beside the current tuning:
// its name and everything one update computes for it; and the table that
// sets the current tuning and the stored designs side by side against the
// requirements (the tuning window's and the design report's).
#pragma once

#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/stored_designs.h"
#include "core/tuning/tuning_update.h"

#include <QString>

#include <vector>

namespace pitchap {

class TCopyableTable;

struct TComparedDesign {
    QString name;
    TTuningUpdate update;
};

// The stored design flown as it was kept: its own coefficients and ratios.
TComparedDesign ComparedDesignOf(const TStoredDesign& stored);

// Fills table with the coefficients, ratios and requirement checks of the
// current tuning (when there is one) and the compared designs, one column
// each in that order, their numbers under format.
void ShowDesignComparison(TCopyableTable& table, const TTuningUpdate* current,
                          const std::vector<TComparedDesign>& compared,
                          const TDesignRequirements& requirements, const TFormatSettings& format);

} // namespace pitchap
