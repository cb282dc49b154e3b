// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box of the program's own messages.
#pragma once

#include <QString>

namespace pitchap {

// Shows text in a modal box with a single OK button, captioned with the
// application's title, and returns once the user has dismissed it.
void ShowMessage(const QString& text);

} // namespace pitchap
