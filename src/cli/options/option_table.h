// SPDX-License-Identifier: GPL-3.0-or-later
// Every option of pitchap-cli in one table: its name, whether it takes a
// value, the modes it may be given in, and how its value is read into the
// command line.
#pragma once

#include "cli/options/command_line.h"
#include "core/text/format_settings.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace pitchap::cli {

// A set of modes.
class TModes {
public:
    constexpr TModes() = default;
    constexpr TModes(std::initializer_list<TCommandLine::Mode> modes) {
        for (TCommandLine::Mode m : modes)
            bits_ |= Bit(m);
    }
    constexpr bool Has(TCommandLine::Mode m) const { return (bits_ & Bit(m)) != 0; }
    constexpr bool operator==(const TModes&) const = default;
    // The modes in both sets.
    constexpr TModes operator&(TModes other) const {
        TModes both;
        both.bits_ = bits_ & other.bits_;
        return both;
    }

private:
    static constexpr unsigned Bit(TCommandLine::Mode m) { return 1u << static_cast<unsigned>(m); }
    unsigned bits_ = 0;
};

enum class TOptionValue {
    None,  // a switch: "--csv"
    One,   // one value, given once: "--seed 42", "--seed=42"
    Files, // the arguments up to the next option: "--merge a.csv b.csv"
};

// The option's value, as read from the arguments.
struct TOptionInput {
    std::string_view name;
    const std::string& value; // empty for a switch
    const TFormatSettings& format;
};

struct TOption {
    const char* name = nullptr;
    TOptionValue value = TOptionValue::None;
    TModes modes; // the modes it may be given in
    // Reads the value into the command line (for Files, called once per
    // file); false with *problem set when the value is wrong. Null for a
    // switch that only needs to be known as given.
    bool (*read)(const TOptionInput& in, TCommandLine& cl, std::string* problem) = nullptr;
    // What "<name> needs ..." says when the value is missing.
    const char* needs = "a value";
};

// Every option, requirements included.
std::span<const TOption> OptionTable();

// The option named so ("--seed"), or null.
const TOption* FindOption(std::string_view name);

// The modes that five coefficients (or any other number of them) may be
// given in.
inline constexpr TModes CoefficientModes = {
    TCommandLine::Mode::Coefficients, TCommandLine::Mode::MonteCarlo, TCommandLine::Mode::Tuning};

} // namespace pitchap::cli
