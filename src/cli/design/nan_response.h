// SPDX-License-Identifier: GPL-3.0-or-later
// A response that turns into NaN part-way: its largest value and overshoot
// are no figures of the response, which is not a number from then on.
#pragma once

#include "cli/design/result_text.h"
#include "core/model/sample_array.h"

#include <optional>

namespace pitchap::cli {

// The time of the first NaN sample, if any.
std::optional<double> FirstNanTime(const TSampleArray& samples);

// Notes the first NaN time in the result and drops its peak, peak time and
// overshoot when the response holds a NaN sample.
void NoteNanResponse(TDesignResult& result, const TSampleArray& samples);

} // namespace pitchap::cli
