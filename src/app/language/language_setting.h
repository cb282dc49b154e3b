// SPDX-License-Identifier: GPL-3.0-or-later
// The user's stored choice of the interface language, in the user's settings
// (QSettings, key "interface/language": "ru" or "en"). It takes effect at the
// next start of the program.
#pragma once

#include "app/language/interface_language.h"

#include <optional>

namespace pitchap {

// The stored choice; nothing when none is stored or the stored value names
// no language.
std::optional<TInterfaceLanguage> StoredLanguage();

// Stores the choice. False when the settings could not be written.
bool StoreLanguage(TInterfaceLanguage language);

} // namespace pitchap
