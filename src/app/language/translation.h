// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' texts in the interface language. The source texts are
// Russian; the English ones come from the translation built into the
// program (src/app/translations/pitchap_en.ts).
#pragma once

#include "app/language/interface_language.h"

namespace pitchap {

// Makes every text the windows translate from now on read in this language.
// False when the translation could not be loaded (the texts stay Russian).
bool InstallTranslation(TInterfaceLanguage language);

// The language the installed translation gives (Russian when none).
TInterfaceLanguage InstalledLanguage();

} // namespace pitchap
