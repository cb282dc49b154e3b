// SPDX-License-Identifier: GPL-3.0-or-later
// The locale in which a chart writes the numbers of its tick labels, so that
// they have the decimal separator of the chart's number format, as the
// fields, the readout and the markers do: the plain C form ("0.5", "1e+141")
// where the separator is a point; where it is a comma, the form of a Russian
// locale without digit grouping ("0,5", "1E+141", the exponent written as
// FloatToStr writes it).
#pragma once

#include "core/text/format_settings.h"

#include <QLocale>

namespace pitchap {

QLocale ChartNumberLocale(const TFormatSettings& format);

} // namespace pitchap
