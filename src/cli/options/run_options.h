// SPDX-License-Identifier: GPL-3.0-or-later
// The options of pitchap-cli's runs over many designs: --batch, --monte-carlo
// (with --spread, --seed, --samples, --shard), --merge and --threads.
#pragma once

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
};

// The most threads a run takes (--threads, and the default of one per core):
// each thread keeps tallies of its own, and beyond this many cores a run
// gains nothing that is worth their memory.
inline constexpr int MaxRunThreads = 256;

// The threads to run on: --threads, else one per core, at most MaxRunThreads.
int RunThreads(const TRunOptions& options);

} // namespace pitchap::cli
