// SPDX-License-Identifier: GPL-3.0-or-later
// Number text (FloatToStr under a window's number format) as a Qt string,
// for the windows' fields and the charts' labels.
#pragma once

#include "core/text/format_settings.h"
#include "core/text/number_text.h"

#include <QString>

namespace pitchap {

inline QString NumberText(double value, const TFormatSettings& format) {
    return QString::fromStdString(FloatToStr(value, format));
}

} // namespace pitchap
