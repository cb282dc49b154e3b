// SPDX-License-Identifier: GPL-3.0-or-later
// What pitchap-cli was asked to do, read from its arguments.
#pragma once

#include "core/text/format_settings.h"

#include "cli/options/regime_tuning_options.h"
#include "cli/options/run_options.h"
#include "cli/options/tuning_options.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pitchap::cli {

struct TCommandLine {
    enum class Mode {
        Coefficients,
        Preset,
        AllPresets,
        CrossRegimes,
        Help,
        Version,
        Batch,
        MonteCarlo,
        Merge,
        Tuning, // --root-locus, --stability-ranges or --frequency-response
        TuneRegimes
    };
    Mode mode = Mode::Help;
    std::vector<std::string> coefficient_texts; // the five texts, as given
    int preset = -1;
    bool csv = false;
    bool analysis = false; // add the closed-loop analysis to each design
    std::optional<std::string> out_folder;
    // --project: the design (or, with --tune-regimes, the requirements and
    // regimes) taken from a project file; --save-project: the project file
    // written.
    std::optional<std::string> project_file;
    std::optional<std::string> save_project_file;
    TRunOptions run;                    // --batch, --monte-carlo, --merge and their options
    TTuningOptions tuning;              // --mu, --iv, --nu and the tuning views
    TRegimeTuningOptions regime_tuning; // --tune-regimes and its options
};

// The parsed arguments, or nullopt with *problem set for wrong usage.
// Arguments starting with "--" are options; everything else (a negative
// number like "-15.45" included) is a coefficient text. After "--" every
// argument is a coefficient text. An option's value follows it either as
// the next argument or after "=" ("--preset=3"). Numbers among the options'
// values (--spread, --mu, --iv, --nu) are number text under format.
std::optional<TCommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                             const TFormatSettings& format, std::string* problem);

extern const char* const UsageText;

// The line after a usage error's message, pointing to --help.
extern const char* const UsageHint;

// Wrong usage that shows only once the design is known, such as a root
// locus whose span cannot be formed from the ratio's value: reported as a
// usage error (exit status 2), its message without the program's name.
class EWrongUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pitchap::cli
