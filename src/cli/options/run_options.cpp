// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/run_options.h"

#include "cli/options/whole_number.h"
#include "core/model/errors.h"
#include "core/text/number_text.h"
#include "core/uncertainty/monte_carlo.h"
#include "core/uncertainty/ordered_work.h"

#include <algorithm>
#include <cmath>

namespace pitchap::cli {

int RunThreads(const TRunOptions& o) {
    return o.threads.value_or(std::min(HardwareThreads(), MaxRunThreads));
}

bool RunOptionTakesValue(const std::string& a) {
    return a == "--batch" || a == "--monte-carlo" || a == "--spread" || a == "--seed" ||
           a == "--samples" || a == "--shard" || a == "--threads" || a == "--merge";
}

TOptionRead ReadRunOption(const std::vector<std::string>& args, std::size_t& i,
                          const std::optional<std::string>& attached, TRunOptions& o,
                          const TFormatSettings& format, std::string* problem) {
    const std::string a = attached ? args[i].substr(0, args[i].find('=')) : args[i];
    if (a == "--merge") {
        if (attached)
            o.merge_files.push_back(*attached);
        while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
            o.merge_files.push_back(args[++i]);
        if (o.merge_files.empty()) {
            *problem = "--merge needs the samples files of the shards";
            return TOptionRead::Wrong;
        }
        return TOptionRead::Read;
    }
    if (!RunOptionTakesValue(a))
        return TOptionRead::NotARunOption;
    if (!attached && i + 1 == args.size()) {
        *problem = a + " needs a value";
        return TOptionRead::Wrong;
    }
    const std::string v = attached ? *attached : args[++i];
    auto wrong = [&](const std::string& what) {
        *problem = a + " takes " + what + ", not \"" + v + "\"";
        return TOptionRead::Wrong;
    };
    if (a == "--batch") {
        if (v.empty())
            return wrong("a file name or -");
        o.batch_file = v;
    } else if (a == "--samples") {
        // Standard output holds the summary.
        if (v.empty() || v == "-")
            return wrong("a file name");
        o.samples_file = v;
    } else if (a == "--monte-carlo") {
        o.monte_carlo = ReadWholeNumber<std::uint64_t>(v);
        if (!o.monte_carlo || *o.monte_carlo == 0 || *o.monte_carlo > MaxMonteCarloSamples)
            return wrong("a sample count from 1 to " + std::to_string(MaxMonteCarloSamples));
    } else if (a == "--seed") {
        o.seed = ReadWholeNumber<std::uint64_t>(v);
        if (!o.seed)
            return wrong("a whole number from 0 to 18446744073709551615");
    } else if (a == "--threads") {
        o.threads = ReadWholeNumber<int>(v);
        if (!o.threads || *o.threads < 1 || *o.threads > MaxRunThreads)
            return wrong("a thread count from 1 to " + std::to_string(MaxRunThreads));
    } else if (a == "--spread") {
        try {
            o.spread_percent = StrToFloat(v, format);
        } catch (const EConvertError&) {
        }
        if (!o.spread_percent || !std::isfinite(*o.spread_percent) || *o.spread_percent < 0)
            return wrong("a percentage of at least 0");
    } else { // --shard
        const auto slash = v.find('/');
        if (slash != std::string::npos) {
            o.shard_index = ReadWholeNumber<std::uint64_t>(v.substr(0, slash));
            o.shard_count = ReadWholeNumber<std::uint64_t>(v.substr(slash + 1));
        }
        if (!o.shard_index || !o.shard_count || *o.shard_count == 0 ||
            *o.shard_index >= *o.shard_count)
            return wrong("I/N with 0 <= I < N");
    }
    return TOptionRead::Read;
}

bool CheckRunOptions(const TRunOptions& o, bool coefficients, bool preset, bool all_presets,
                     bool out, std::string* problem) {
    const int modes =
        (o.batch_file ? 1 : 0) + (o.monte_carlo ? 1 : 0) + (o.merge_files.empty() ? 0 : 1);
    if (modes != 1) {
        *problem = modes == 0 ? "--spread, --seed, --samples, --shard and --threads go with "
                                "--batch, --monte-carlo or --merge"
                              : "give only one of: --batch, --monte-carlo, --merge";
        return false;
    }
    if (out || all_presets) {
        *problem = out ? "--out goes with one design, not with a run of many"
                       : "--all-presets goes with no run of many designs";
        return false;
    }
    const bool mc_only = o.spread_percent || o.seed || o.samples_file || o.shard_count;
    if (!o.monte_carlo && mc_only) {
        *problem = "--spread, --seed, --samples and --shard go with --monte-carlo";
        return false;
    }
    if (o.monte_carlo && coefficients == preset) {
        *problem = "--monte-carlo needs the nominal design: --preset K or five coefficients";
        return false;
    }
    if (!o.monte_carlo && (coefficients || preset)) {
        *problem = o.batch_file ? "--batch reads its designs from the file, not the command line"
                                : "--merge takes the design from the samples files";
        return false;
    }
    return true;
}

} // namespace pitchap::cli
