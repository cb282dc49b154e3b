// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli's options of --tune-regimes: the regimes, the requirements
// and the robustness check's sample count.
#pragma once

#include "core/text/format_settings.h"

#include "core/tuning/design_requirements.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pitchap::cli {

struct TRegimeTuningOptions {
    bool tune = false;                                   // --tune-regimes
    std::vector<int> regimes = {0, 1, 2, 3, 4, 5, 6, 7}; // --regimes
    TDesignRequirements requirements;                    // --max-overshoot ... --max-command
    std::optional<std::uint64_t> samples_per_regime;
    // Any of the options other than --tune-regimes was given.
    bool any_other = false;
};

// --regimes, the requirement options and --samples-per-regime take a value.
bool TakesRegimeTuningValue(const std::string& option);

enum class TRegimeTuningOptionRead { NotOne, Read, Wrong };

// Reads args[i] into options when it is one of these options; its value is
// attached ("--max-overshoot=8") or the next argument (advancing i). A
// requirement's value is finite number text of the locale; --regimes takes
// distinct regime numbers 0 ... 7 separated by commas; --samples-per-regime
// a whole number from 1 to 10^7. Sets *problem when used wrongly.
TRegimeTuningOptionRead ReadRegimeTuningOption(const std::vector<std::string>& args, std::size_t& i,
                                               const std::optional<std::string>& attached,
                                               TRegimeTuningOptions& options,
                                               const TFormatSettings& format, std::string* problem);

} // namespace pitchap::cli
