// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/points_file.h"

#include "core/files/replace_file.h"
#include "core/text/number_text.h"

namespace pitchap {

void WritePointsFile(const std::string& path, const TSampleArray& Teta,
                     const TFormatSettings& format) {
    ReplaceFile(path, [&](TTextFile& file) {
        file.Write("Точки графика:");
        file.WriteLineEnd();
        // Samples are numbered from 1 to Count, so Teta is indexed from 1 here.
        for (int k = 1; k <= TSampleArray::Count; ++k) {
            // The index is formatted under the same settings as the value beside it.
            file.Write(FloatToStr(std::int64_t{k}, format));
            file.Write("    ");
            file.Write(FloatToStr(Teta[k], format));
            file.WriteLineEnd();
        }
    });
}

} // namespace pitchap
