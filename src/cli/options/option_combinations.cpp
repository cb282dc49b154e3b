// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/option_combinations.h"

#include "cli/options/option_table.h"

#include <initializer_list>

namespace pitchap::cli {

namespace {

using Mode = TCommandLine::Mode;

// Counts how many of the listed options were given. The --save-project rule uses the result as a
// truth value, where any nonzero count means "at least one was given".
int Count(const TGivenOptions& g, std::initializer_list<std::string_view> options) {
    int n = 0;
    for (std::string_view o : options)
        n += g.Has(o) ? 1 : 0;
    return n;
}

// The modes that every given option, and the coefficients when given, may
// be given in.
TModes CommonModes(const TGivenOptions& g) {
    // Starts from every mode except Help and Version, then narrows by intersection. --help and
    // --version, whose table entries allow only their own mode, therefore leave this set empty.
    // Example: --preset (Preset, MonteCarlo, Tuning) with --root-locus (Tuning) leaves {Tuning}.
    TModes common = {Mode::Coefficients, Mode::Preset, Mode::AllPresets,
                     Mode::CrossRegimes, Mode::Batch,  Mode::MonteCarlo,
                     Mode::Merge,        Mode::Tuning, Mode::TuneRegimes};
    // FindOption's result is dereferenced without a check, so every name in g.options must be in
    // the option table.
    for (const std::string& name : g.options)
        common = common & FindOption(name)->modes;
    // Any coefficient count above zero narrows the set to CoefficientModes, even a count other
    // than five; that count is rejected later, in Problem.
    if (g.coefficients > 0)
        common = common & CoefficientModes;
    return common;
}

// The wrong usage, or an empty text.
std::string Problem(const TGivenOptions& g) {
    const bool tune = g.Has("--tune-regimes");
    bool tuning_only = false; // an option of --tune-regimes alone
    // True when any given option's mode set is exactly {TuneRegimes}. That covers --regimes, the
    // check options and every requirement option built into the table, so all of them are rejected
    // without --tune-regimes.
    for (const std::string& name : g.options)
        tuning_only = tuning_only || FindOption(name)->modes == TModes{Mode::TuneRegimes};
    if (!tune && tuning_only)
        return "--regimes, --samples-per-regime, --robust, --schedule, --check-seed, "
               "--check-samples, --min-share and the requirement options go with --tune-regimes";
    // With --tune-regimes only the mode intersection and the check-option rules apply; the design,
    // view and run rules below are never reached. Example: --tune-regimes --preset 3 fails because
    // --preset's modes lack TuneRegimes.
    if (tune) {
        if (!CommonModes(g).Has(Mode::TuneRegimes))
            return "--tune-regimes takes --regimes, the requirement options, --spread, "
                   "--samples-per-regime, --seed, --robust, --schedule, --check-seed, "
                   "--check-samples, --min-share, --threads, --csv, --project and "
                   "--save-project only";
        const bool robust = g.Has("--robust"), schedule = g.Has("--schedule");
        if (!robust && !schedule &&
            Count(g, {"--check-seed", "--check-samples", "--min-share"}) > 0)
            return "--check-seed, --check-samples and --min-share go with --robust or --schedule";
        // A nominal schedule flies no tuning draws.
        if (schedule && !robust && g.Has("--samples-per-regime"))
            return "--samples-per-regime sets the tuning draws of --robust: a schedule without "
                   "--robust is checked on --check-samples fresh draws";
        return {};
    }

    // From here on --tune-regimes is absent.
    const bool coefficients = g.coefficients > 0, preset = g.Has("--preset");
    const bool all_presets = g.Has("--all-presets"), cross = g.Has("--cross-regimes");
    const bool analysis = g.Has("--analysis"), out = g.Has("--out");
    const bool batch = g.Has("--batch"), monte_carlo = g.Has("--monte-carlo");
    const bool merge = g.Has("--merge");
    const bool project = g.Has("--project"), save_project = g.Has("--save-project");

    // The project file gives one design; the one written holds one.
    if (project && (coefficients || preset || all_presets || cross))
        return "--project gives the design: give no coefficients, --preset, --all-presets or "
               "--cross-regimes with it";
    if (save_project && (all_presets || cross || batch || monte_carlo || merge ||
                         Count(g, {"--root-locus", "--stability-ranges", "--frequency-response"})))
        return "--save-project writes one design (five coefficients, --preset N or --project "
               "FILE, also with --analysis and --out) or the result of --tune-regimes";

    // The gear ratios set by hand and the views of one design.
    if (Count(g, {"--mu", "--iv", "--nu"}) > 0 && (cross || batch || merge))
        return "--mu, --iv and --nu go with one design, --all-presets or --monte-carlo";
    const int views = Count(g, {"--root-locus", "--stability-ranges", "--frequency-response"});
    if (views > 1)
        return "give only one of: --root-locus, --stability-ranges, --frequency-response";
    // Counts only the single-design sources; --all-presets and --cross-regimes are added later,
    // into sources.
    const int designs = (coefficients ? 1 : 0) + (preset ? 1 : 0) + (project ? 1 : 0);
    // A view needs exactly one design. Example: --preset 2 --root-locus mu gives designs 1 and
    // passes, while --root-locus mu with --analysis fails.
    if (views == 1 &&
        (designs != 1 || all_presets || cross || analysis || out || batch || monte_carlo || merge))
        return "--root-locus, --stability-ranges and --frequency-response take one design "
               "(five coefficients, --preset N or --project FILE), --csv, --mu, --iv and --nu "
               "only";

    // The runs of many designs. --csv goes everywhere: the batch output is
    // CSV anyway.
    const bool monte_carlo_only = Count(g, {"--spread", "--seed", "--samples", "--shard"}) > 0;
    // --threads alone also enters this branch, and is then reported by the runs == 0 rule.
    if (batch || monte_carlo || merge || monte_carlo_only || g.Has("--threads")) {
        if (cross || analysis)
            return "--batch, --monte-carlo and --merge take no --cross-regimes and no --analysis";
        const int runs = Count(g, {"--batch", "--monte-carlo", "--merge"});
        if (runs == 0)
            return "--spread, --seed, --samples, --shard and --threads go with --batch, "
                   "--monte-carlo or --merge";
        if (runs > 1)
            return "give only one of: --batch, --monte-carlo, --merge";
        if (out)
            return "--out goes with one design, not with a run of many";
        if (all_presets)
            return "--all-presets goes with no run of many designs";
        if (!monte_carlo && monte_carlo_only)
            return "--spread, --seed, --samples and --shard go with --monte-carlo";
        if (monte_carlo && designs != 1)
            return "--monte-carlo needs the nominal design: --preset K, five coefficients or "
                   "--project FILE";
        if (!monte_carlo && designs > 0)
            return batch ? "--batch reads its designs from the file, not the command line"
                         : "--merge takes the design from the samples files";
        // For --batch and --merge every check ends here. --monte-carlo falls through, so the
        // design rules below also check its nominal design, such as the count of five
        // coefficients.
        if (!monte_carlo)
            return {};
    }

    // The designs: of the coefficients, a regime, all regimes, or each
    // regime's gear ratios in every regime.
    const int sources = designs + (all_presets ? 1 : 0) + (cross ? 1 : 0);
    // Example: no coefficients, --preset, --project, --all-presets or --cross-regimes gives
    // sources 0 and this message.
    if (sources == 0)
        return "give five coefficients, --preset N, --project FILE, --all-presets or "
               "--cross-regimes";
    if (sources > 1)
        return "give only one of: five coefficients, --preset, --project, --all-presets, "
               "--cross-regimes";
    if (cross && (analysis || out))
        return "--cross-regimes takes no --analysis and no --out";
    // Only reached with exactly one source. Example: four coefficient texts give "got 4".
    if (coefficients && g.coefficients != 5)
        return "expected five coefficients C1 ... C5, got " + std::to_string(g.coefficients);
    if (all_presets && out)
        return "--out writes the files of one design: use it with --preset or coefficients";
    return {};
}

} // namespace

// The rules in Problem run first. Only after they pass is the mode taken, as the first mode in the
// loop's order that the shared set has. Help and Version are not in that order, so they are never
// returned here.
std::optional<TCommandLine::Mode> CombinedMode(const TGivenOptions& given, std::string* problem) {
    if (std::string p = Problem(given); !p.empty()) {
        *problem = std::move(p);
        return std::nullopt;
    }
    // The loop's order breaks ties. --preset alone keeps {Preset, MonteCarlo, Tuning} and gives
    // Preset. --project alone keeps {Coefficients, MonteCarlo, Tuning, TuneRegimes} and gives
    // Coefficients. --preset with --monte-carlo leaves only MonteCarlo.
    const TModes common = CommonModes(given);
    for (Mode m : {Mode::Coefficients, Mode::Preset, Mode::AllPresets, Mode::CrossRegimes,
                   Mode::Batch, Mode::MonteCarlo, Mode::Merge, Mode::Tuning, Mode::TuneRegimes})
        if (common.Has(m))
            return m;
    // Each rule above keeps some mode that all the options share.
    *problem = "these options do not go together";
    // Reached only when the given options share no mode from the loop's list.
    return std::nullopt;
}

} // namespace pitchap::cli
