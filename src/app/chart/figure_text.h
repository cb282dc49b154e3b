// SPDX-License-Identifier: GPL-3.0-or-later
// Figures for a reader, as the charts and the windows show them: four
// significant digits with the decimal separator of the window's number
// format, and a unit where one belongs.
#pragma once

#include "core/text/format_settings.h"

#include <QString>

#include <optional>

namespace pitchap {

// Rounded to four significant digits: plain decimals from 0.0001 up to
// 999999 ("0,008815", "81,29", "12620", "0,7"), else an exponent
// ("1,234e-07"). Infinities "∞" and "-∞", NaN "—".
QString FigureText(double value, const TFormatSettings& format);

// The figure and its unit after a space ("9,42 рад/с", "5,094 %"); degrees
// sit on the number ("81,29°"). An absent figure is "—", an infinite one has
// no unit.
QString FigureText(std::optional<double> value, const QString& unit, const TFormatSettings& format);

} // namespace pitchap
