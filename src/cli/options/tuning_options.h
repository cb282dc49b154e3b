// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's options that shape the design: gear ratios set by hand
// (--mu, --iv, --nu) and the tuning views of one design (--root-locus,
// --stability-ranges, --frequency-response).
#pragma once

#include "core/tuning/gear_ratio.h"
#include "core/tuning/hand_set_design.h"

#include <optional>

namespace pitchap::cli {

struct TTuningOptions {
    THandSetRatios ratios;
    std::optional<TGearRatio> root_locus;
    bool stability_ranges = false;
    bool frequency_response = false;
};

} // namespace pitchap::cli
