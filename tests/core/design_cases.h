// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the reference table of the gear-ratio design (design.tsv),
// as the tests of the design and of the designer object read them.
#pragma once

#include "reference_data.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pitchap::testing {

struct DesignCase {
    double c[5];
    std::optional<std::string> error; // empty for a design that completes
    double out[4];                    // mu, iv, nu, Tnu as left in the caller's variables
    std::string text;
    std::string name; // the coefficients (the regime where they are one) and ok or fails
};

inline std::vector<DesignCase> LoadDesignCases() {
    std::vector<DesignCase> cases;
    for (const auto& row : ReadTable("design.tsv")) {
        DesignCase dc{};
        for (int i = 0; i < 5; ++i)
            dc.c[i] = ParseDouble(row.at(i));
        if (row.at(5) != "OK")
            dc.error = row.at(5).substr(std::string("ERROR ").size());
        for (int i = 0; i < 4; ++i)
            dc.out[i] = ParseDouble(row.at(6 + i));
        for (const auto& f : row)
            dc.text += f + " ";
        dc.name = CoefficientsName(dc.c) + (dc.error ? "_fails" : "_ok");
        cases.push_back(dc);
    }
    MakeNamesUnique(cases);
    return cases;
}

inline void PrintTo(const DesignCase& dc, std::ostream* os) {
    *os << dc.text;
}

} // namespace pitchap::testing
