// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/regime_cross_table.h"

#include "core/model/errors.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"

namespace pitchap {

TRegimeCrossTable ComputeRegimeCrossTable() {
    TRegimeCrossTable table;
    for (int i = 0; i < RegimeCount; ++i) {
        const auto& c = FlightRegimes[static_cast<std::size_t>(i)].C;
        TRegimeDesign& r = table.regimes[static_cast<std::size_t>(i)];
        r.design = DesignFor(TCoefficients{c[0], c[1], c[2], c[3], c[4]});
    }

    // One block holds the eight own responses and, last, the store that the
    // other runs share: one allocation instead of 64 stores of 80 kB each,
    // which cost as much as the runs themselves (the memory goes back to the
    // system when freed and is faulted in again).
    auto block = std::make_shared<std::array<TSampleArray, RegimeCount + 1>>();
    TSampleArray& shared_store = block->back();
    for (int i = 0; i < RegimeCount; ++i) {
        const TDesign& gears = table.regimes[static_cast<std::size_t>(i)].design;
        for (int j = 0; j < RegimeCount; ++j) {
            const TDesign& aircraft = table.regimes[static_cast<std::size_t>(j)].design;
            TRegimeFlight& flight =
                table.flights[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            TSampleArray& Teta = i == j ? (*block)[static_cast<std::size_t>(i)] : shared_store;
            try {
                SimulateStepResponse(
                    {{aircraft.C1, aircraft.C2, aircraft.C3, aircraft.C4, aircraft.C5},
                     {gears.mu, gears.iv, gears.nu}},
                    Teta);
                flight.metrics = ComputeStepMetrics(Teta);
            } catch (const EMathError& e) {
                flight.error = e.Message();
            }
        }
        // Shares ownership of the block.
        table.regimes[static_cast<std::size_t>(i)].response =
            std::shared_ptr<const TSampleArray>(block, &(*block)[static_cast<std::size_t>(i)]);
    }
    return table;
}

} // namespace pitchap
