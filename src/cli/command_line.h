// What pitchap-cli was asked to do, read from its arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pitchap::cli {

struct TCommandLine {
    enum class Mode { Coefficients, Preset, AllPresets, CrossRegimes, Help };
    Mode mode = Mode::Help;
    std::vector<std::string> coefficient_texts; // the five texts, as given
    int preset = -1;
    bool csv = false;
    bool analysis = false; // add the closed-loop analysis to each design
    std::optional<std::string> out_folder;
};

// The parsed arguments, or nullopt with *problem set for wrong usage.
// Arguments starting with "--" are options; everything else (a negative
// number like "-15.45" included) is a coefficient text. After "--" every
// argument is a coefficient text.
std::optional<TCommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                             std::string* problem);

extern const char* const UsageText;

} // namespace pitchap::cli
