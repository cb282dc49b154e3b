// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design/nan_response.h"

#include "core/model/step_metrics.h"

#include <cmath>

namespace pitchap::cli {

std::optional<double> FirstNanTime(const TSampleArray& samples) {
    // The scan runs from index 1 through Count inclusive, so index 0 is never tested.
    // SampleTime(k) turns the first NaN index into its time.
    for (int k = 1; k <= TSampleArray::Count; ++k)
        if (std::isnan(samples[k]))
            return SampleTime(k);
    return std::nullopt;
}

void NoteNanResponse(TDesignResult& result, const TSampleArray& samples) {
    result.nan_from_s = FirstNanTime(samples);
    if (!result.nan_from_s)
        return;
    // Only the peak, its time and the overshoot are dropped. Rise, reach and settling times and
    // the final value stay as computed.
    result.metrics.peak_value.reset();
    result.metrics.peak_time_s.reset();
    result.metrics.overshoot_percent.reset();
}

} // namespace pitchap::cli
