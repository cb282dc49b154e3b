// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's number format: the locale's, which the application
// reads at start-up and again whenever a change of the system locale is
// announced. The window's handlers, its charts and the figures of the other
// windows pass it to the core's number text and file writers explicitly.
#pragma once

#include "core/text/format_settings.h"

namespace pitchap {

extern TFormatSettings FormatSettings;

} // namespace pitchap
