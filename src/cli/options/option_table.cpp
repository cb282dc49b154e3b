// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/option_table.h"

#include "cli/options/whole_number.h"
#include "core/model/errors.h"
#include "core/text/number_text.h"
#include "core/tuning/requirement_table.h"
#include "core/uncertainty/monte_carlo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace pitchap::cli {

namespace {

using Mode = TCommandLine::Mode;
using enum TOptionValue;

// Upper bound of --samples-per-regime and --check-samples. The messages of both spell it out as
// "10000000", so they must change with it.
constexpr std::uint64_t kMaxSamplesPerRegime = 10'000'000;

// "--seed takes a whole number ..., not "x"", and false.
bool Takes(const TOptionInput& in, const std::string& what, std::string* problem) {
    *problem = std::string(in.name) + " takes " + what + ", not \"" + in.value + "\"";
    // Always false, so a reader can end with "return Takes(...)" and report its problem in one
    // step.
    return false;
}

// Finite number text of the locale.
std::optional<double> FiniteNumber(const TOptionInput& in) {
    // Only EConvertError is caught; any other exception from StrToFloat propagates. A parsed
    // infinity or NaN is dropped as well, so callers see a single nullopt for both kinds of bad
    // text.
    std::optional<double> number;
    try {
        number = StrToFloat(in.value, in.format);
    } catch (const EConvertError&) {
    }
    if (number && !std::isfinite(*number))
        number.reset();
    return number;
}

// Splits the text at commas. Each item must be exactly one digit from 0 to 7, with no repeats, and
// the given order is kept. Example: "0,3,7" gives {0, 3, 7}. "3,3", "12", "" and "1," (trailing
// empty item) all give nullopt.
std::optional<std::vector<int>> RegimeList(const std::string& text) {
    std::vector<int> regimes;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // With no comma left the count is npos, so substr takes the rest of the text.
        const std::string item = text.substr(from, comma == text.npos ? comma : comma - from);
        if (item.size() != 1 || item[0] < '0' || item[0] > '7')
            return std::nullopt;
        const int regime = item[0] - '0';
        if (std::find(regimes.begin(), regimes.end(), regime) != regimes.end())
            return std::nullopt;
        regimes.push_back(regime);
        if (comma == text.npos)
            return regimes;
        from = comma + 1;
    }
}

bool ReadCsv(const TOptionInput&, TCommandLine& cl, std::string*) {
    cl.csv = true;
    return true;
}

bool ReadAnalysis(const TOptionInput&, TCommandLine& cl, std::string*) {
    cl.analysis = true;
    return true;
}

bool ReadOut(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    if (in.value.empty()) {
        *problem = "--out needs a folder, not an empty text";
        return false;
    }
    cl.out_folder = in.value;
    return true;
}

bool ReadPreset(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    const std::string& v = in.value;
    // Exactly one character from 0 to 7, so "07", "+3" and "8" are all rejected.
    if (v.size() != 1 || v[0] < '0' || v[0] > '7')
        return Takes(in, "a number from 0 to 7", problem);
    cl.preset = v[0] - '0';
    return true;
}

bool ReadBatch(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    if (in.value.empty())
        return Takes(in, "a file name or -", problem);
    cl.run.batch_file = in.value;
    return true;
}

bool ReadMonteCarlo(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    auto& n = cl.run.monte_carlo;
    n = ReadWholeNumber<std::uint64_t>(in.value);
    // Rejects unreadable text, zero, and anything above MaxMonteCarloSamples.
    if (!n || *n == 0 || *n > MaxMonteCarloSamples)
        return Takes(in, "a sample count from 1 to " + std::to_string(MaxMonteCarloSamples),
                     problem);
    return true;
}

bool ReadSpread(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    std::optional<double> spread;
    try {
        spread = StrToFloat(in.value, in.format);
    } catch (const EConvertError&) {
    }
    // Zero is allowed and negatives are not; infinities and NaN are rejected the same way
    // FiniteNumber does.
    if (!spread || !std::isfinite(*spread) || *spread < 0)
        return Takes(in, "a percentage of at least 0", problem);
    cl.run.spread_percent = spread;
    return true;
}

bool ReadSeed(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    cl.run.seed = ReadWholeNumber<std::uint64_t>(in.value);
    // Any whole number in range is accepted, zero included; only text ReadWholeNumber cannot read
    // fails.
    if (!cl.run.seed)
        return Takes(in, "a whole number from 0 to 18446744073709551615", problem);
    return true;
}

bool ReadSamples(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    // Standard output holds the summary.
    if (in.value.empty() || in.value == "-")
        return Takes(in, "a file name", problem);
    cl.run.samples_file = in.value;
    return true;
}

bool ReadShard(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    TRunOptions& o = cl.run;
    const auto slash = in.value.find('/');
    if (slash != std::string::npos) {
        o.shard_index = ReadWholeNumber<std::uint64_t>(in.value.substr(0, slash));
        o.shard_count = ReadWholeNumber<std::uint64_t>(in.value.substr(slash + 1));
    }
    if (!o.shard_index || !o.shard_count || *o.shard_count == 0 || *o.shard_index >= *o.shard_count)
        return Takes(in, "I/N with 0 <= I < N", problem);
    return true;
}

bool ReadMergeFile(const TOptionInput& in, TCommandLine& cl, std::string*) {
    // Called once per file after --merge, appending in the order given.
    cl.run.merge_files.push_back(in.value);
    return true;
}

bool ReadThreads(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    auto& threads = cl.run.threads;
    threads = ReadWholeNumber<int>(in.value);
    if (!threads || *threads < 1 || *threads > MaxRunThreads)
        return Takes(in, "a thread count from 1 to " + std::to_string(MaxRunThreads), problem);
    return true;
}

// --mu, --iv, --nu: the gear ratio named by the option.
bool ReadRatio(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    const std::optional<double> number = FiniteNumber(in);
    if (!number)
        return Takes(in, "a number", problem);
    // The leading "--" is cut off, so "--mu" looks up "mu". The result is dereferenced unchecked,
    // which relies on ReadRatio being attached only to --mu, --iv and --nu.
    cl.tuning.ratios[*GearRatioNamed(in.name.substr(2))] = *number;
    return true;
}

bool ReadRootLocus(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    // Holds the named ratio, or nullopt for any other text, which is then reported.
    cl.tuning.root_locus = GearRatioNamed(in.value);
    if (!cl.tuning.root_locus)
        return Takes(in, "mu, iv or nu", problem);
    return true;
}

bool ReadStabilityRanges(const TOptionInput&, TCommandLine& cl, std::string*) {
    cl.tuning.stability_ranges = true;
    return true;
}

bool ReadFrequencyResponse(const TOptionInput&, TCommandLine& cl, std::string*) {
    cl.tuning.frequency_response = true;
    return true;
}

bool ReadProject(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    if (in.value.empty())
        return Takes(in, "a file name", problem);
    cl.project_file = in.value;
    return true;
}

bool ReadSaveProject(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    // Standard output holds the design's text.
    if (in.value.empty() || in.value == "-")
        return Takes(in, "a file name", problem);
    cl.save_project_file = in.value;
    return true;
}

bool ReadRegimes(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    const auto regimes = RegimeList(in.value);
    if (!regimes)
        return Takes(in, "distinct regime numbers 0 ... 7 separated by commas", problem);
    cl.regime_tuning.regimes = *regimes;
    return true;
}

bool ReadSamplesPerRegime(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    auto& n = cl.regime_tuning.samples_per_regime;
    n = ReadWholeNumber<std::uint64_t>(in.value);
    // Same range as --check-samples, bounded by kMaxSamplesPerRegime.
    if (!n || *n < 1 || *n > kMaxSamplesPerRegime)
        return Takes(in, "a whole number from 1 to 10000000", problem);
    return true;
}

bool ReadRobust(const TOptionInput&, TCommandLine& cl, std::string*) {
    cl.regime_tuning.robust = true;
    return true;
}

bool ReadSchedule(const TOptionInput&, TCommandLine& cl, std::string*) {
    cl.regime_tuning.schedule = true;
    return true;
}

bool ReadCheckSeed(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    cl.regime_tuning.check_seed = ReadWholeNumber<std::uint64_t>(in.value);
    if (!cl.regime_tuning.check_seed)
        return Takes(in, "a whole number from 0 to 18446744073709551615", problem);
    return true;
}

bool ReadCheckSamples(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    auto& n = cl.regime_tuning.check_samples;
    n = ReadWholeNumber<std::uint64_t>(in.value);
    if (!n || *n < 1 || *n > kMaxSamplesPerRegime)
        return Takes(in, "a whole number from 1 to 10000000", problem);
    return true;
}

bool ReadMinShare(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    const std::optional<double> share = FiniteNumber(in);
    // Both ends are allowed: 0 and 100 are valid percentages.
    if (!share || *share < 0 || *share > 100)
        return Takes(in, "a percentage from 0 to 100", problem);
    cl.regime_tuning.min_share_percent = share;
    return true;
}

// A requirement's limit, the requirement found by its option.
bool ReadRequirement(const TOptionInput& in, TCommandLine& cl, std::string* problem) {
    const std::optional<double> number = FiniteNumber(in);
    if (!number)
        return Takes(in, "a number", problem);
    // Matches the option name against each requirement's cli_option. The limit is stored at the
    // index of that requirement's enum value.
    for (const TRequirementInfo& r : RequirementTable)
        if (r.cli_option && in.name == r.cli_option)
            cl.regime_tuning.limits[static_cast<std::size_t>(r.requirement)] = *number;
    return true;
}

// Shared mode sets. kEvery lists the same modes that CommonModes starts from.
constexpr TModes kOneDesign = {Mode::Coefficients, Mode::Preset};
constexpr TModes kDesigns = {Mode::Coefficients, Mode::Preset, Mode::AllPresets};
constexpr TModes kRatios = {Mode::Coefficients, Mode::Preset, Mode::AllPresets, Mode::MonteCarlo,
                            Mode::Tuning};
constexpr TModes kEvery = {Mode::Coefficients, Mode::Preset, Mode::AllPresets,
                           Mode::CrossRegimes, Mode::Batch,  Mode::MonteCarlo,
                           Mode::Merge,        Mode::Tuning, Mode::TuneRegimes};

// Entries without a read function (--help, --version, --all-presets, --cross-regimes,
// --tune-regimes) are only recorded as given. --project lacks Preset, so with no other option it
// resolves to Coefficients.
constexpr TOption kOptions[] = {
    {"--help", None, {Mode::Help}},
    {"--version", None, {Mode::Version}},
    {"--csv", None, kEvery, ReadCsv},
    {"--analysis", None, kDesigns, ReadAnalysis},
    {"--out", One, kOneDesign, ReadOut},
    {"--preset", One, {Mode::Preset, Mode::MonteCarlo, Mode::Tuning}, ReadPreset},
    {"--all-presets", None, {Mode::AllPresets}},
    {"--cross-regimes", None, {Mode::CrossRegimes}},
    {"--batch", One, {Mode::Batch}, ReadBatch},
    {"--monte-carlo", One, {Mode::MonteCarlo}, ReadMonteCarlo},
    {"--spread", One, {Mode::MonteCarlo, Mode::TuneRegimes}, ReadSpread},
    {"--seed", One, {Mode::MonteCarlo, Mode::TuneRegimes}, ReadSeed},
    {"--samples", One, {Mode::MonteCarlo}, ReadSamples},
    {"--shard", One, {Mode::MonteCarlo}, ReadShard},
    {"--merge", Files, {Mode::Merge}, ReadMergeFile, "the samples files of the shards"},
    {"--threads",
     One,
     {Mode::Batch, Mode::MonteCarlo, Mode::Merge, Mode::TuneRegimes},
     ReadThreads},
    {"--mu", One, kRatios, ReadRatio},
    {"--iv", One, kRatios, ReadRatio},
    {"--nu", One, kRatios, ReadRatio},
    {"--root-locus", One, {Mode::Tuning}, ReadRootLocus},
    {"--stability-ranges", None, {Mode::Tuning}, ReadStabilityRanges},
    {"--frequency-response", None, {Mode::Tuning}, ReadFrequencyResponse},
    {"--tune-regimes", None, {Mode::TuneRegimes}},
    {"--regimes", One, {Mode::TuneRegimes}, ReadRegimes},
    {"--samples-per-regime", One, {Mode::TuneRegimes}, ReadSamplesPerRegime},
    {"--robust", None, {Mode::TuneRegimes}, ReadRobust},
    {"--schedule", None, {Mode::TuneRegimes}, ReadSchedule},
    {"--check-seed", One, {Mode::TuneRegimes}, ReadCheckSeed},
    {"--check-samples", One, {Mode::TuneRegimes}, ReadCheckSamples},
    {"--min-share", One, {Mode::TuneRegimes}, ReadMinShare},
    // In place of --preset N or five coefficients wherever one design is
    // taken, and with --tune-regimes.
    {"--project",
     One,
     {Mode::Coefficients, Mode::MonteCarlo, Mode::Tuning, Mode::TuneRegimes},
     ReadProject},
    {"--save-project", One, {Mode::Coefficients, Mode::Preset, Mode::TuneRegimes}, ReadSaveProject},
};

// The options above, then one per requirement that has an option.
constexpr std::size_t kRequirementOptions =
    std::count_if(RequirementTable.begin(), RequirementTable.end(),
                  [](const TRequirementInfo& r) { return r.cli_option != nullptr; });

// Built at compile time: the fixed options first, then one TuneRegimes-only, One-valued entry read
// by ReadRequirement for each requirement with a cli_option. kRequirementOptions counts by the
// same condition, so n ends exactly at the array's size.
constexpr auto kTable = [] {
    std::array<TOption, std::size(kOptions) + kRequirementOptions> table{};
    std::size_t n = 0;
    for (const TOption& o : kOptions)
        table[n++] = o;
    for (const TRequirementInfo& r : RequirementTable)
        if (r.cli_option)
            table[n++] = {r.cli_option, One, {Mode::TuneRegimes}, ReadRequirement};
    return table;
}();

} // namespace

// A view of the static table, valid for the whole run.
std::span<const TOption> OptionTable() {
    return kTable;
}

// Linear scan in table order, comparing the name with each entry; unknown names give null.
const TOption* FindOption(std::string_view name) {
    for (const TOption& o : kTable)
        if (name == o.name)
            return &o;
    return nullptr;
}

} // namespace pitchap::cli
