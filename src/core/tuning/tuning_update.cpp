// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/tuning_update.h"

#include "core/model/errors.h"
#include "core/model/pitch_simulation.h"

#include <algorithm>
#include <cmath>

namespace pitchap {

TTuningUpdate FlyDesign(const TTunedDesign& design) {
    TTuningUpdate u;
    u.design = design;
    // d refers into u.design rather than the argument, so every later step reads the copy kept in
    // the result.
    const TDesign& d = u.design.loop;

    // The samples fill this array in place and go into u.euler only after the finiteness check
    // passes, so a failed run leaves u.euler null.
    auto euler = std::make_shared<TSampleArray>();
    try {
        double peak = 0.0;
        SimulateStepResponse(d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, *euler, peak);
        // A run of a design that is not a number ends without an error but
        // with samples that are not: it gives no figures either.
        if (!std::all_of(euler->begin(), euler->end(), [](double h) { return std::isfinite(h); }))
            throw EMathError(TMathError::InvalidOp);
        u.peak_command = peak;
        u.euler_metrics = ComputeStepMetrics(*euler);
        u.euler = std::move(euler);
    } catch (const EMathError& e) {
        // The figures and peak command stay unset here.
        u.euler_error = e.Message();
    }
    // This runs outside the try, so the analysis and robustness peaks are filled even when the
    // Euler run failed; u.euler.get() is then null.
    u.analysis = AnalyseDesign(d, u.euler.get());
    u.robustness = RobustnessPeaks(d);
    return u;
}

TTuningUpdate UpdateTuning(const TTuningRequest& request) {
    TTuningUpdate u = FlyDesign(request.design);
    const TDesign& d = u.design.loop;
    // All three ranges are computed first, because the locus below reads the chosen ratio's ranges
    // through RangesOf.
    for (TGearRatio g : AllGearRatios)
        u.stability_ranges[static_cast<std::size_t>(g)] = StabilityRanges(d, g);

    const TGearRatio g = request.locus_ratio;
    const double designed = g == TGearRatio::Mu   ? u.design.designed_mu
                            : g == TGearRatio::Iv ? u.design.designed_iv
                                                  : u.design.designed_nu;
    // A nonzero request.locus_end is used as given; for example, mu at 0.5 with locus_end 0 gives
    // an end of 5.
    const double end =
        request.locus_end != 0.0 ? request.locus_end : RootLocusEnd(GearRatioOf(d, g), designed);
    u.root_locus = RootLocus(d, g, end, request.locus_count, u.RangesOf(g));
    u.frequency_response = FrequencyResponse(d, request.omega_from_rad_s, request.omega_to_rad_s,
                                             request.frequency_count);
    return u;
}

} // namespace pitchap
