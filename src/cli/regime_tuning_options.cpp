// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/regime_tuning_options.h"

#include "cli/whole_number.h"
#include "core/model/errors.h"
#include "core/text/number_text.h"
#include "core/tuning/requirement_table.h"

#include <algorithm>
#include <cmath>

namespace pitchap::cli {

namespace {

// The requirement whose limit an option sets, if it is one.
const TRequirementInfo* RequirementOption(const std::string& option) {
    // Entries with no CLI option are skipped; the option's whole name must match.
    for (const TRequirementInfo& r : RequirementTable)
        if (r.cli_option && option == r.cli_option)
            return &r;
    return nullptr;
}

// The upper bound for --samples-per-regime, named in the error message below.
constexpr std::uint64_t kMaxSamplesPerRegime = 10'000'000;

// E.g. "0,3,7" gives {0, 3, 7} in that order, while "3,3", "8", "12", "" or "1," give nothing.
std::optional<std::vector<int>> RegimeList(const std::string& text) {
    std::vector<int> regimes;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // With no comma left, npos as the length takes the rest of the text.
        const std::string item = text.substr(from, comma == text.npos ? comma : comma - from);
        // Each item must be exactly one digit from 0 to 7, so an empty item from an empty text or
        // a trailing comma is refused.
        if (item.size() != 1 || item[0] < '0' || item[0] > '7')
            return std::nullopt;
        const int regime = item[0] - '0';
        // A regime given twice refuses the whole list.
        if (std::find(regimes.begin(), regimes.end(), regime) != regimes.end())
            return std::nullopt;
        regimes.push_back(regime);
        if (comma == text.npos)
            return regimes;
        from = comma + 1;
    }
}

} // namespace

bool TakesRegimeTuningValue(const std::string& option) {
    if (option == "--regimes" || option == "--samples-per-regime")
        return true;
    return RequirementOption(option) != nullptr;
}

TRegimeTuningOptionRead ReadRegimeTuningOption(const std::vector<std::string>& args, std::size_t& i,
                                               const std::optional<std::string>& attached,
                                               TRegimeTuningOptions& o,
                                               const TFormatSettings& format,
                                               std::string* problem) {
    // Only the text before any '=' names the option; a joined value comes in through attached.
    const std::string a = args[i].substr(0, args[i].find('='));
    if (a == "--tune-regimes") {
        // --tune-regimes takes no value and leaves any_other unset.
        o.tune = true;
        return TRegimeTuningOptionRead::Read;
    }
    // Any other option is left to the caller's other readers, with i unchanged.
    if (!TakesRegimeTuningValue(a))
        return TRegimeTuningOptionRead::NotOne;
    // A value must be attached or be the next argument; with neither, the option was the last
    // argument.
    if (!attached && i + 1 == args.size()) {
        *problem = a + " needs a value";
        return TRegimeTuningOptionRead::Wrong;
    }
    // Taking the next argument moves i onto it, so the caller's loop goes on after the value.
    const std::string value = attached ? *attached : args[++i];
    // Set before the value is checked, so a refused value still counts as another option given.
    o.any_other = true;
    if (a == "--regimes") {
        const auto regimes = RegimeList(value);
        if (!regimes) {
            *problem = "--regimes takes distinct regime numbers 0 ... 7 separated by commas, "
                       "not \"" +
                       value + "\"";
            return TRegimeTuningOptionRead::Wrong;
        }
        o.regimes = *regimes;
        return TRegimeTuningOptionRead::Read;
    }
    if (a == "--samples-per-regime") {
        // ReadWholeNumber refuses signs, blanks, trailing text and values that overflow; 0 and
        // anything above 10,000,000 are refused here.
        o.samples_per_regime = ReadWholeNumber<std::uint64_t>(value);
        if (!o.samples_per_regime || *o.samples_per_regime < 1 ||
            *o.samples_per_regime > kMaxSamplesPerRegime) {
            *problem = "--samples-per-regime takes a whole number from 1 to 10000000, not \"" +
                       value + "\"";
            return TRegimeTuningOptionRead::Wrong;
        }
        return TRegimeTuningOptionRead::Read;
    }
    std::optional<double> number;
    try {
        number = StrToFloat(value, format);
    } catch (const EConvertError&) {
    }
    // A conversion error and a non-finite number give the same problem text.
    if (!number || !std::isfinite(*number)) {
        *problem = a + " takes a number, not \"" + value + "\"";
        return TRegimeTuningOptionRead::Wrong;
    }
    // The lookup is not null here, as every other value-taking option returned above; limit is a
    // member pointer, so the number goes into that requirement's field of o.requirements.
    o.requirements.*RequirementOption(a)->limit = *number;
    return TRegimeTuningOptionRead::Read;
}

} // namespace pitchap::cli
