// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the reference tables in tests/core/data: tab- or space-separated
// fields, '#' lines are comments, numbers in shortest round-trip text
// ("nan", "inf", "-inf", "-0.0" included).
#pragma once

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pitchap::testing {

inline std::string DataPath(const std::string& name) {
    return std::string(PITCHAP_TEST_DATA_DIR) + "/" + name;
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The data lines of a table, each split at tabs.
inline std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
    std::ifstream in(DataPath(name));
    if (!in)
        throw std::runtime_error("cannot read " + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

inline std::vector<std::string> SplitSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

inline double ParseDouble(const std::string& text) {
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf")
        return std::numeric_limits<double>::infinity();
    if (text == "-inf")
        return -std::numeric_limits<double>::infinity();
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw std::runtime_error("not a reference number: " + text);
    return value;
}

// Equal as doubles, bit for bit in the sign of zero; any NaN equals any NaN.
inline bool SameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace pitchap::testing
