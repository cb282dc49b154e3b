// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/samples_csv.h"

#include "core/files/replace_file.h"
#include "core/model/step_metrics.h"
#include "core/text/number_text.h"

namespace pitchap {

char CsvFieldSeparator(const TFormatSettings& format) {
    // A comma decimal separator would clash with comma-separated fields, so a line reads like
    // "0,5;1,25" instead.
    return format.DecimalSeparator == ',' ? ';' : ',';
}

std::string SamplesCsv(const TSampleArray& Teta, const TFormatSettings& format) {
    const char separator = CsvFieldSeparator(format);
    std::string text;
    // Room for about 28 bytes per line is reserved up front; a longer line only makes the string
    // grow.
    text.reserve(static_cast<std::size_t>(TSampleArray::Count) * 28);
    text += 't';
    text += separator;
    text += "h\r\n";
    for (int k = 1; k <= TSampleArray::Count; ++k) {
        // The first column is the sample's time from SampleTime(k), not the index k as in the
        // points file.
        text += FloatToStr(SampleTime(k), format);
        text += separator;
        text += FloatToStr(Teta[k], format);
        text += "\r\n";
    }
    return text;
}

void WriteSamplesCsv(const std::string& path, const TSampleArray& Teta,
                     const TFormatSettings& format) {
    // The whole table is built in memory first and then handed to ReplaceFile as bytes.
    ReplaceFile(path, SamplesCsv(Teta, format));
}

} // namespace pitchap
