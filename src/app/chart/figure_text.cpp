// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/figure_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pitchap {

namespace {

// The number of significant digits every figure keeps; the precision given to std::to_chars below
// is one less, because scientific form already writes one digit before the point.
constexpr int SignificantDigits = 4;

// std::to_chars always writes '.', whatever the locale, so each '.' is swapped for the format's
// separator; the 'e', the signs and the digits stay as they are.
QString WithSeparator(std::string text, const TFormatSettings& format) {
    for (char& c : text)
        if (c == '.')
            c = format.DecimalSeparator;
    return QString::fromStdString(text);
}

} // namespace

QString FigureText(double value, const TFormatSettings& format) {
    if (std::isnan(value))
        return QStringLiteral("—");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    if (value == 0.0)
        return QStringLiteral("0");
    // The exponent of the value once rounded to four digits: 9999.7 is 1.000e+04.
    char buffer[64];
    const std::string scientific(buffer,
                                 std::to_chars(buffer, buffer + sizeof buffer, value,
                                               std::chars_format::scientific, SignificantDigits - 1)
                                     .ptr);
    // The exponent is read from just after the 'e': "+04" gives 4 and "-07" gives -7.
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    // Exponents -4 to 5 are written plainly: 0.0001234 is 1.234e-04 and stays plain, 123456 is
    // 1.235e+05 and becomes "123500".
    if (exponent < -4 || exponent > 5)
        return WithSeparator(scientific, format);
    // The rounded value itself, so that 12345.6 shows as 12350, not 12346.
    double rounded = value;
    std::from_chars(scientific.data(), scientific.data() + scientific.size(), rounded);
    // The digits after the point that keep four significant ones: 81.29 (exponent 1) gets 2,
    // 0.008815 (exponent -3) gets 6, and any exponent of 3 or more gets none.
    const int decimals = std::max(0, SignificantDigits - 1 - exponent);
    std::string fixed(buffer, std::to_chars(buffer, buffer + sizeof buffer, rounded,
                                            std::chars_format::fixed, decimals)
                                  .ptr);
    if (decimals > 0) {
        // Trailing zeros go only after a point, so 0.7 (written "0.7000") becomes "0.7" while
        // "12350" keeps its zero.
        fixed.erase(fixed.find_last_not_of('0') + 1);
        if (fixed.back() == '.')
            fixed.pop_back();
    }
    return WithSeparator(fixed, format);
}

QString FigureText(std::optional<double> value, const QString& unit,
                   const TFormatSettings& format) {
    if (!value)
        return QStringLiteral("—");
    const QString number = FigureText(*value, format);
    // NaN and the infinities come back as a bare sign, without a unit.
    if (unit.isEmpty() || !std::isfinite(*value))
        return number;
    if (unit == QStringLiteral("°"))
        return number + unit;
    return number + QLatin1Char(' ') + unit;
}

} // namespace pitchap
