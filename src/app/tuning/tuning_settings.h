// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning window's part of the user's settings (QSettings under the
// program's organisation and application names): the requirements and the
// stored designs. What is missing or unreadable there gives the defaults
// (an empty list of designs).
#pragma once

#include "core/tuning/design_requirements.h"
#include "core/tuning/stored_designs.h"

namespace pitchap {

TDesignRequirements LoadRequirements();
void SaveRequirements(const TDesignRequirements& requirements);

TStoredDesigns LoadStoredDesigns();
void SaveStoredDesigns(const TStoredDesigns& designs);

} // namespace pitchap
