// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design/one_design.h"

#include "core/model/flight_regimes.h"
#include "core/text/number_text.h"
#include "core/tuning/gear_ratio.h"

#include <bit>
#include <cstdint>

namespace pitchap::cli {

namespace {

// Comparing bit patterns instead of using == makes 0.0 and -0.0 differ, and makes a NaN equal to a
// NaN with the same bits.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool AreRegimes(const TCoefficients& c, int regime) {
    const TFlightRegime& r = FlightRegimes[static_cast<std::size_t>(regime)];
    for (std::size_t k = 0; k < TCoefficients::Count; ++k)
        if (!SameBits(c[k], r.C[k]))
            return false;
    return true;
}

} // namespace

TOneDesign OneDesignOf(const TCommandLine& cl, const TProject* project,
                       const TFormatSettings& format) {
    TOneDesign d;
    // A project wins over --preset and coefficient texts. Its regime is kept only when it is in
    // range and its coefficients match bit for bit; otherwise preset stays -1.
    if (project) {
        d.coefficients = project->coefficients;
        if (project->regime && *project->regime >= 0 &&
            *project->regime < static_cast<int>(FlightRegimes.size()) &&
            AreRegimes(d.coefficients, *project->regime))
            d.preset = *project->regime;
        // Only the ratios the project marks as set by hand enter d.set, taken from the project's
        // stored ratios.
        for (TGearRatio g : AllGearRatios)
            if (project->SetByHand(g))
                d.set[g] = GearRatioOf(TDesign{{}, project->ratios}, g);
    } else if (cl.preset >= 0) {
        d.coefficients = TCoefficients::Of(FlightRegimes[static_cast<std::size_t>(cl.preset)].C);
        d.preset = cl.preset;
    } else {
        for (std::size_t k = 0; k < TCoefficients::Count; ++k)
            d.coefficients[k] = StrToFloat(cl.coefficient_texts[k], format);
    }
    // Ratios given on the command line come last, so they replace the project's for that ratio,
    // whichever source supplied the coefficients.
    for (TGearRatio g : AllGearRatios)
        if (cl.tuning.ratios[g])
            d.set[g] = cl.tuning.ratios[g];
    return d;
}

} // namespace pitchap::cli
