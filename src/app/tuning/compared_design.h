// SPDX-License-Identifier: GPL-3.0-or-later
// A stored design as the tuning window draws it beside the current tuning:
// its name and everything one update computes for it.
#pragma once

#include "core/tuning/tuning_update.h"

#include <QString>

namespace pitchap {

struct TComparedDesign {
    QString name;
    TTuningUpdate update;
};

} // namespace pitchap
