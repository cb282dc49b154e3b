// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the reference tables in tests/core/data: tab- or space-separated
// fields, '#' lines are comments, numbers in shortest round-trip text
// ("nan", "inf", "-inf", "-0.0" included); compares doubles bit for bit and
// shows them exactly in a failure; names the tables' rows after their cases.
#pragma once

#include "core/model/flight_regimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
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

// A double written exactly, so that a last-bit difference shows in a failure
// message: 17 significant digits and the hexadecimal form
// ("0.76200000000000001 (0x1.8624dd2f1a9fcp-1)").
inline std::string ExactText(double x) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%.17g (%a)", x, x);
    return std::string(text, static_cast<std::size_t>(n));
}

// Equal as doubles, bit for bit in the sign of zero; any NaN equals any NaN.
// A failure shows both values exactly.
inline ::testing::AssertionResult SameDouble(double actual, double expected) {
    const bool same = std::isnan(actual) || std::isnan(expected)
                          ? std::isnan(actual) && std::isnan(expected)
                          : actual == expected && std::signbit(actual) == std::signbit(expected);
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ExactText(actual) << " where " << ExactText(expected) << " was expected";
}

// For EXPECT_PRED_FORMAT2: doubles equal as SameDouble has them, the failure
// naming both expressions and showing both values exactly.
inline ::testing::AssertionResult SameDoubleFormat(const char* actual_text,
                                                   const char* expected_text, double actual,
                                                   double expected) {
    ::testing::AssertionResult result = SameDouble(actual, expected);
    if (!result)
        return ::testing::AssertionFailure() << actual_text << " is " << ExactText(actual) << ", "
                                             << expected_text << " is " << ExactText(expected);
    return result;
}

// A test name made from a row's own text, so that a failure names its case:
// letters and digits as they are, '.' as "p", '-' as "m", '+' as "plus", ','
// as "comma", ' ' as "space", any other byte as "x" and its two hex digits;
// words apart from the digits joined by '_' ("0.762" is 0p762, " 1,5" is
// space_1_comma_5).
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool word_before = false; // the last thing written was a word like "space"
    auto add_word = [&](const std::string& word) {
        if (!name.empty())
            name += '_';
        name += word;
        word_before = true;
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            if (word_before)
                name += '_';
            name += ch;
            word_before = false;
        } else if (ch == '.') {
            name += 'p';
            word_before = false;
        } else if (ch == '-') {
            if (word_before)
                name += '_';
            name += 'm';
            word_before = false;
        } else if (ch == '+') {
            add_word("plus");
        } else if (ch == ',') {
            add_word("comma");
        } else if (ch == ' ') {
            add_word("space");
        } else {
            const char* hex = "0123456789ABCDEF";
            add_word(std::string("x") + hex[c >> 4] + hex[c & 15]);
        }
    }
    return name.empty() ? "empty" : name;
}

// The name of a set of coefficients: the flight regime's number where the
// set is one, else the five values (0p762_15p45_…).
inline std::string CoefficientsName(const double (&c)[5]) {
    for (std::size_t r = 0; r < FlightRegimes.size(); ++r)
        if (std::equal(c, c + 5, FlightRegimes[r].C))
            return "regime_" + std::to_string(r);
    std::string name;
    for (int i = 0; i < 5; ++i) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, c[i]).ptr;
        name += (i ? "_" : "") + CaseName(std::string_view(text, end));
    }
    return name;
}

// Makes the names of a table's rows (their member name) unique: a name that
// comes again is followed by _2, _3 ….
template <class Case> void MakeNamesUnique(std::vector<Case>& cases) {
    std::vector<std::string> given;
    for (Case& c : cases) {
        const auto seen = std::count(given.begin(), given.end(), c.name);
        given.push_back(c.name);
        if (seen != 0)
            c.name += "_" + std::to_string(seen + 1);
    }
}

} // namespace pitchap::testing
