// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/report_file.h"

#include "core/files/replace_file.h"
#include "core/text/number_text.h"

namespace pitchap {

void WriteReportFile(const std::string& path, const TDesign& design,
                     const TFormatSettings& format) {
    ReplaceFile(path, [&](TTextFile& file) {
        // line writes a heading; value_line joins the label and the formatted number into one
        // Write before the CR LF.
        auto line = [&](std::string_view text) {
            file.Write(text);
            file.WriteLineEnd();
        };
        auto value_line = [&](std::string_view label, double value) {
            file.Write(std::string(label) + FloatToStr(value, format));
            file.WriteLineEnd();
        };
        // The order is fixed: a heading, five model coefficients, a heading, then four autopilot
        // values, eleven lines in all.
        line("Коэффициенты линейной модели ЛА:");
        value_line("c1 = ", design.C1);
        value_line("c2 = ", design.C2);
        value_line("c3 = ", design.C3);
        value_line("c4 = ", design.C4);
        value_line("c5 = ", design.C5);
        line("Передаточные числа АП:");
        // The fields mu and nu are written under the labels "muv" and "nuv".
        value_line("muv = ", design.mu);
        value_line("iv = ", design.iv);
        value_line("nuv = ", design.nu);
        value_line("Tnu = ", design.Tnu);
    });
}

} // namespace pitchap
