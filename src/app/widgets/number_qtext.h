// SPDX-License-Identifier: GPL-3.0-or-later
// Number text (FloatToStr under the window program's number format) as a Qt
// string, for the window's fields and the chart's labels.
#pragma once

#include "app/program/number_format.h"
#include "core/text/number_text.h"

#include <QString>

namespace pitchap {

inline QString NumberText(double value) {
    return QString::fromStdString(FloatToStr(value, FormatSettings));
}

} // namespace pitchap
