/*
 * Builds a table of every regime's controller flown on every regime's aircraft. The first pass
 * designs each regime's gains from its FlightRegimes coefficients through TController().CalcParam,
 * and stores those coefficients beside them. The second pass reads every design, so it must come
 * after, and simulates each pair's step response.
 */
#include "regime_cross_table.h"

#include "controller.h"
#include "controller2.h"
#include "errors.h"

namespace pitchap {

TRegimeCrossTable ComputeRegimeCrossTable() {
    TRegimeCrossTable table;
    for (int i = 0; i < RegimeCount; ++i) {
        const auto& c = FlightRegimes[static_cast<std::size_t>(i)].C;
        double C[5] = {c[0], c[1], c[2], c[3], c[4]};
        TRegimeDesign& r = table.regimes[static_cast<std::size_t>(i)];
        TController().CalcParam(C[0], C[1], C[2], C[3], C[4], r.design.mu, r.design.iv,
                                r.design.nu, r.Tnu);
        r.design.C1 = C[0], r.design.C2 = C[1], r.design.C3 = C[2], r.design.C4 = C[3],
        r.design.C5 = C[4];
    }

    for (int i = 0; i < RegimeCount; ++i) {
        const TLoopDesign& gears = table.regimes[static_cast<std::size_t>(i)].design;
        for (int j = 0; j < RegimeCount; ++j) {
            const TLoopDesign& aircraft = table.regimes[static_cast<std::size_t>(j)].design;
            TRegimeFlight& flight = table.flights[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            auto Teta = std::make_shared<TSampleArray>();
            try {
                SimulateStepResponse(aircraft.C1, aircraft.C2, aircraft.C3, aircraft.C4,
                                     aircraft.C5, gears.mu, gears.iv, gears.nu, *Teta);
                flight.metrics = ComputeStepMetrics(*Teta);
            } catch (const EMathError& e) {
                flight.error = e.Message();
            }
            // Only the diagonal (a regime's own gains on its own aircraft) keeps its sample array;
            // every other array is released when the iteration ends.
            if (i == j) table.regimes[static_cast<std::size_t>(i)].response = std::move(Teta);
        }
    }
    return table;
}

} // namespace pitchap
