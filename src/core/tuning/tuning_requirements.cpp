// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/tuning_requirements.h"

namespace pitchap {

bool MeetsAtMost(const std::optional<double>& value, double limit, bool absent_meets) {
    if (!value)
        return absent_meets;
    return *value <= limit; // false for NaN
}

bool MeetsAtLeast(const std::optional<double>& value, double limit, bool absent_meets) {
    if (!value)
        return absent_meets;
    return *value >= limit; // false for NaN
}

} // namespace pitchap
