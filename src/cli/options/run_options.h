// SPDX-License-Identifier: GPL-3.0-or-later
// The options of pitchap-cli's runs over many designs: --batch, --monte-carlo
// (with --spread, --seed, --samples, --shard), --merge and --threads.
#pragma once

#include "core/text/format_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pitchap::cli {

struct TRunOptions {
    std::optional<std::string> batch_file;    // "-" for standard input
    std::optional<std::uint64_t> monte_carlo; // N
    std::optional<double> spread_percent;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> samples_file;
    std::optional<std::uint64_t> shard_index, shard_count;
    std::vector<std::string> merge_files;
    std::optional<int> threads;

    bool Any() const {
        return batch_file || monte_carlo || spread_percent || seed || samples_file || shard_count ||
               !merge_files.empty() || threads;
    }
};

// The most threads a run takes (--threads, and the default of one per core):
// each thread keeps tallies of its own, and beyond this many cores a run
// gains nothing that is worth their memory.
inline constexpr int MaxRunThreads = 256;

// The threads to run on: --threads, else one per core, at most MaxRunThreads.
int RunThreads(const TRunOptions& options);

// Whether the option is a run option that takes a value ("--seed", …).
bool RunOptionTakesValue(const std::string& option);

enum class TOptionRead { NotARunOption, Read, Wrong };

// Reads the option args[i] (and its values, advancing i) into options when
// it is one of the run options; sets *problem when it is used wrongly. The
// option is args[i] without any "=value", given as attached_value (then the
// value is not taken from the next argument).
TOptionRead ReadRunOption(const std::vector<std::string>& args, std::size_t& i,
                          const std::optional<std::string>& attached_value, TRunOptions& options,
                          const TFormatSettings& format, std::string* problem);

// Checks how the run options combine with the design sources given
// (coefficients, --preset, --all-presets, --out); sets *problem when not.
// --csv is accepted everywhere: the batch output is CSV anyway.
bool CheckRunOptions(const TRunOptions& options, bool coefficients, bool preset, bool all_presets,
                     bool out, std::string* problem);

} // namespace pitchap::cli
