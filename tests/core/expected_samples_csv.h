// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV table of a response as it must be, made from a reference points
// file (computed independently of the program): the header "t" and "h", then
// each sample's time written out digit by digit and its value as the points
// file has it, the fields separated by ';' where the decimal separator is ','
// and by ',' otherwise, each line ending in CR LF.
#pragma once

#include "core/text/format_settings.h"

#include <fstream>
#include <string>

namespace pitchap::testing {

// The table for the points file at path; a short text saying so when the
// file is missing or malformed.
inline std::string ExpectedSamplesCsv(const std::string& points_path,
                                      const TFormatSettings& format) {
    std::ifstream in(points_path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) // the heading
        return "missing reference file " + points_path;
    const char field = format.DecimalSeparator == ',' ? ';' : ',';
    std::string csv = std::string("t") + field + "h\r\n";
    for (int k = 1; std::getline(in, line); ++k) {
        const std::size_t spaces = line.find("    ");
        if (spaces == std::string::npos || std::stoi(line.substr(0, spaces)) != k)
            return "malformed reference file " + points_path;
        std::string t = std::to_string((k - 1) / 100);
        if (const int hundredths = (k - 1) % 100; hundredths != 0) {
            t += format.DecimalSeparator;
            t += std::to_string(hundredths / 10);
            if (hundredths % 10 != 0)
                t += std::to_string(hundredths % 10);
        }
        // The line ends in CR, kept from the reference file's CR LF.
        csv += t + field + line.substr(spaces + 4) + "\n";
    }
    return csv;
}

} // namespace pitchap::testing
