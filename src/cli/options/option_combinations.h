// SPDX-License-Identifier: GPL-3.0-or-later
// Which options pitchap-cli takes together, and the mode they ask for.
#pragma once

#include "cli/options/command_line.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pitchap::cli {

// What the arguments gave: the options by name, and the coefficient texts.
struct TGivenOptions {
    std::set<std::string, std::less<>> options;
    std::size_t coefficients = 0;

    bool Has(std::string_view option) const { return options.contains(option); }
};

// The mode of options that go together (the first of the modes that every
// one of them may be given in, by the option table); else nullopt with
// *problem saying what does not go together. The rules are checked in a
// fixed order, so that a command line with several faults is told the
// first.
std::optional<TCommandLine::Mode> CombinedMode(const TGivenOptions& given, std::string* problem);

} // namespace pitchap::cli
