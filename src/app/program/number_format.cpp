// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/number_format.h"

namespace pitchap {

TFormatSettings FormatSettings;

} // namespace pitchap
