// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's options that shape the design: gear ratios set by hand
// (--mu, --iv, --nu) and the tuning views of one design (--root-locus,
// --stability-ranges, --frequency-response).
#pragma once

#include "core/text/format_settings.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/hand_set_design.h"

#include <optional>
#include <string>
#include <vector>

namespace pitchap::cli {

struct TTuningOptions {
    THandSetRatios ratios;
    std::optional<TGearRatio> root_locus;
    bool stability_ranges = false;
    bool frequency_response = false;

    // One of the tuning views was asked for.
    bool AnyView() const { return root_locus || stability_ranges || frequency_response; }
};

// --mu, --iv, --nu and --root-locus take a value.
bool TakesTuningValue(const std::string& option);

enum class TTuningOptionRead { NotATuningOption, Read, Wrong };

// Reads the option args[i] into options when it is one of the tuning
// options; its value is attached ("--mu=2,5"), else the next argument
// (advancing i). A ratio's value is number text of the locale and must be
// finite. Sets *problem when the option is used wrongly.
TTuningOptionRead ReadTuningOption(const std::vector<std::string>& args, std::size_t& i,
                                   const std::optional<std::string>& attached,
                                   TTuningOptions& options, const TFormatSettings& format,
                                   std::string* problem);

// What the tuning options combine with: ratios with one design,
// --all-presets and --monte-carlo; a view with one design (five
// coefficients or --preset), --csv and the ratios only. Sets *problem when
// not.
struct TOtherOptions {
    bool single_design = false; // five coefficients or --preset
    bool all_presets = false, cross_regimes = false, analysis = false, out = false;
    bool batch = false, monte_carlo = false, merge = false;
};
bool CheckTuningOptions(const TTuningOptions& options, const TOtherOptions& others,
                        std::string* problem);

} // namespace pitchap::cli
