// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/chart_number_locale.h"

namespace pitchap {

// Only a comma picks the Russian locale, whose decimal separator is a comma. Every other separator
// falls back to the C locale and its point.
QLocale ChartNumberLocale(const TFormatSettings& format) {
    if (format.DecimalSeparator != ',')
        return QLocale::c();
    QLocale locale(QLocale::Russian, QLocale::Russia);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace pitchap
