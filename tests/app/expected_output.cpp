// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_output.h"

#include "core/files/report_file.h"
#include "core/files/sample_store.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/text/number_text.h"

#include <memory>

namespace pitchap::testing {

// Each coefficient goes through the number text of format before use, so the design, the
// simulation and the report all work from the values a field showing that text reads back, not
// from the exact inputs.
void WriteExpectedFiles(const std::string& folder, const std::array<double, 5>& C,
                        const TFormatSettings& format) {
    auto shown = [&](double value) { return StrToFloat(FloatToStr(value, format), format); };
    double c1 = shown(C[0]), c2 = shown(C[1]), c3 = shown(C[2]), c4 = shown(C[3]), c5 = shown(C[4]);
    double mu = 0, iv = 0, nu = 0, Tnu = 0;
    TController().CalcParam(c1, c2, c3, c4, c5, mu, iv, nu, Tnu);
    auto Teta = std::make_unique<TSampleArray>();
    // The simulation takes mu, iv and nu as computed; only the report's design set holds them
    // after the same round trip through text.
    SimulateStepResponse(c1, c2, c3, c4, c5, mu, iv, nu, *Teta);

    const TDesignSet design{c1, c2, c3, c4, c5, shown(mu), shown(iv), shown(nu), shown(Tnu)};
    WriteReportFile(folder + "/123.txt", design, format);
    WritePointsFile(folder + "/456.txt", *Teta, format);
}

} // namespace pitchap::testing
