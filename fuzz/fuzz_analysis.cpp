// SPDX-License-Identifier: GPL-3.0-or-later
// Any five coefficients whose gear-ratio design succeeds: the closed-loop
// analysis of the design ends normally, whatever the loop (unstable, too
// fast for the Euler step, poles at 0, huge or tiny coefficients).
#include "core/analysis/closed_loop_analysis.h"
#include "core/model/errors.h"
#include "core/model/gear_ratio_design.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double C[5];
    if (size < sizeof C)
        return 0;
    std::memcpy(C, data, sizeof C);
    pitchap::TDesign d{{C[0], C[1], C[2], C[3], C[4]}, {}};
    double Tnu = 0;
    try {
        pitchap::TController().CalcParam(C[0], C[1], C[2], C[3], C[4], d.mu, d.iv, d.nu, Tnu);
    } catch (const pitchap::EMathError&) {
        return 0;
    }
    const pitchap::TClosedLoopAnalysis a = pitchap::AnalyseDesign(d);
    if ((*a.exact)[1] != 0.0) {
        std::fprintf(stderr, "property violated: exact response does not start at 0\n");
        std::abort();
    }
    return 0;
}
