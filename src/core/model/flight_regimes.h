// SPDX-License-Identifier: GPL-3.0-or-later
// The eight flight regimes (altitude and speed) that the regime selector
// offers, with the coefficients C1 … C5 of the aircraft's linear pitch
// model in each.
#pragma once

#include <array>
#include <string_view>

namespace pitchap {

struct TFlightRegime {
    std::string_view name; // the selector's item text
    double C[5];           // C1 … C5
};

inline constexpr std::array<TFlightRegime, 8> FlightRegimes{{
    {"H=0,4км, V=88.89м/c", {0.762, 15.45, 2.83, 0.841, 0.309}},
    {"H=0,4км, V=86,11м/c", {0.715, 14.51, 2.49, 1.32, 0.29}},
    {"H=6км, V=100м/c", {0.655, 13.75, 3.73, 0.872, 0.275}},
    {"H=6км, V=133,3м/c", {0.879, 31.55, 6.26, 1.41, 0.356}},
    {"H=10км, V=95,83м/c", {0.502, 10.05, 3.31, 0.812, 0.201}},
    {"H=10км, V=102,8м/c", {0.549, 12.25, 3.86, 0.86, 0.22}},
    {"H=0,4км, V=63,89м/c", {0.502, 2.645, 1.22, 0.801, 0.192}},
    {"H=0,4км, V=50м/c", {0.393, 2.278, 0.748, 1.05, 0.15}},
}};

} // namespace pitchap
