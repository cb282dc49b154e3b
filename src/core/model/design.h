// SPDX-License-Identifier: GPL-3.0-or-later
// A design as values: the five coefficients of the aircraft's linear pitch
// model, the autopilot's four gear ratios, and the two together.
#pragma once

#include <cstddef>

namespace pitchap {

// C1 … C5 of the pitch model, by name, or by index 0 … 4 where a loop over
// the five needs it.
struct TCoefficients {
    static constexpr std::size_t Count = 5;

    double C1 = 0, C2 = 0, C3 = 0, C4 = 0, C5 = 0;

    // The coefficients of a plain array in the order C1 … C5 (the flight
    // regimes' table, a draw).
    static TCoefficients Of(const double (&c)[Count]) { return {c[0], c[1], c[2], c[3], c[4]}; }

    double& operator[](std::size_t i) { return this->*Members[i]; }
    const double& operator[](std::size_t i) const { return this->*Members[i]; }

private:
    static constexpr double TCoefficients::*Members[Count] = {
        &TCoefficients::C1, &TCoefficients::C2, &TCoefficients::C3, &TCoefficients::C4,
        &TCoefficients::C5};
};

// The autopilot's gear ratios. The loop depends on mu, iv and nu; Tnu = iv / nu
// is the designer's fourth output and goes into the report file.
struct TGearRatios {
    double mu = 0, iv = 0, nu = 0, Tnu = 0;
};

// One design: the coefficients and the gear ratios in use (designed or set
// by hand). Both parts are bases, so a design passes where either is asked
// for, and its members read d.C1 … d.C5, d.mu, d.iv, d.nu, d.Tnu. A design is
// built as TDesign{coefficients, ratios}, or from the values in that order,
// one brace pair per part (TDesign{{C1, C2, C3, C4, C5}, {mu, iv, nu}}, with
// Tnu 0 where it is left out; clang warns of the flat form).
struct TDesign : TCoefficients, TGearRatios {};

} // namespace pitchap
