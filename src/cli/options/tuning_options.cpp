// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/tuning_options.h"

#include "core/model/errors.h"
#include "core/text/number_text.h"

#include <cmath>

namespace pitchap::cli {

bool TakesTuningValue(const std::string& option) {
    return option == "--mu" || option == "--iv" || option == "--nu" || option == "--root-locus";
}

TTuningOptionRead ReadTuningOption(const std::vector<std::string>& args, std::size_t& i,
                                   const std::optional<std::string>& attached, TTuningOptions& o,
                                   const TFormatSettings& format, std::string* problem) {
    // Only the text before any '=' names the option, so "--mu=2" is looked up as "--mu"; a joined
    // value comes in through attached.
    const std::string a = args[i].substr(0, args[i].find('='));
    if (a == "--stability-ranges" || a == "--frequency-response") {
        (a == "--stability-ranges" ? o.stability_ranges : o.frequency_response) = true;
        return TTuningOptionRead::Read;
    }
    // Any other option is left to the caller's other readers, with i unchanged.
    if (!TakesTuningValue(a))
        return TTuningOptionRead::NotATuningOption;
    // A value must be attached or be the next argument; with neither, the option was the last
    // argument.
    if (!attached && i + 1 == args.size()) {
        *problem = a + " needs a value";
        return TTuningOptionRead::Wrong;
    }
    // Taking the next argument moves i onto it, so the caller's loop goes on after the value.
    const std::string value = attached ? *attached : args[++i];
    if (a == "--root-locus") {
        // GearRatioNamed turns "mu", "iv" or "nu" into its ratio; any other text gives nothing and
        // is refused.
        o.root_locus = GearRatioNamed(value);
        if (!o.root_locus) {
            *problem = "--root-locus takes mu, iv or nu, not \"" + value + "\"";
            return TTuningOptionRead::Wrong;
        }
        return TTuningOptionRead::Read;
    }
    std::optional<double> number;
    // A conversion error and a non-finite number give the same problem, e.g. "--iv abc" gives
    // "--iv takes a number, not "abc"".
    try {
        number = StrToFloat(value, format);
    } catch (const EConvertError&) {
    }
    if (!number || !std::isfinite(*number)) {
        *problem = a + " takes a number, not \"" + value + "\"";
        return TTuningOptionRead::Wrong;
    }
    // substr(2) drops the leading "--", so "--nu" names the ratio "nu"; the dereference holds
    // because --root-locus returned above and TakesTuningValue admits only the three ratio options
    // besides it.
    o.ratios[*GearRatioNamed(a.substr(2))] = *number;
    return TTuningOptionRead::Read;
}

bool CheckTuningOptions(const TTuningOptions& o, const TOtherOptions& others,
                        std::string* problem) {
    if (o.ratios.Any() && (others.cross_regimes || others.batch || others.merge)) {
        *problem = "--mu, --iv and --nu go with one design, --all-presets or --monte-carlo";
        return false;
    }
    if (!o.AnyView())
        return true;
    // Counts the views given, e.g. --root-locus mu with --frequency-response gives 2 and is
    // refused.
    const int views =
        (o.root_locus ? 1 : 0) + (o.stability_ranges ? 1 : 0) + (o.frequency_response ? 1 : 0);
    if (views > 1) {
        *problem = "give only one of: --root-locus, --stability-ranges, --frequency-response";
        return false;
    }
    // A view needs exactly one design and refuses every mode that makes several designs or other
    // output.
    if (!others.single_design || others.all_presets || others.cross_regimes || others.analysis ||
        others.out || others.batch || others.monte_carlo || others.merge) {
        *problem = "--root-locus, --stability-ranges and --frequency-response take one design "
                   "(five coefficients or --preset N), --csv, --mu, --iv and --nu only";
        return false;
    }
    return true;
}

} // namespace pitchap::cli
