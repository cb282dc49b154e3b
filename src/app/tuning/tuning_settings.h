// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning window's part of the user's settings (QSettings under the
// program's organisation and application names): the requirements and the
// stored designs. What is missing there gives the defaults (an empty list of
// designs); a file that cannot be read gives what Qt could read of it (for
// a folder in its place, or a file without access, nothing) and a problem
// that names it.
//
// Every write is checked (sync and status): a failure comes back as a
// problem that names the file and says why. A file that could not be read
// in this run is never written in it, so that what it holds is not lost.
#pragma once

#include "core/tuning/design_requirements.h"
#include "core/tuning/stored_designs.h"

#include <QString>

#include <optional>

namespace pitchap {

// Why the settings' file could not be read or written: the file (in the
// system's notation) and the cause ("нет доступа").
struct TSettingsProblem {
    QString file;
    QString why;
};

// What a part of the settings read as, and why the file could not be read
// (absent when it could, or when there is none yet).
template <class T> struct TSettingsRead {
    T value;
    std::optional<TSettingsProblem> problem;
};

// A write returns why it did not keep what it was given; nothing when it
// did.
TSettingsRead<TDesignRequirements> LoadRequirements();
[[nodiscard]] std::optional<TSettingsProblem>
SaveRequirements(const TDesignRequirements& requirements);

TSettingsRead<TStoredDesigns> LoadStoredDesigns();
[[nodiscard]] std::optional<TSettingsProblem> SaveStoredDesigns(const TStoredDesigns& designs);

} // namespace pitchap
