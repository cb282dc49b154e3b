// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/command_line.h"

#include <set>

namespace pitchap::cli {

const char* const UsageText =
    "Usage: pitchap-cli [--csv] [--analysis] [--out DIR] C1 C2 C3 C4 C5\n"
    "  or:  pitchap-cli [--csv] [--analysis] [--out DIR] --preset N\n"
    "  or:  pitchap-cli [--csv] [--analysis] --all-presets\n"
    "  or:  pitchap-cli [--csv] --cross-regimes\n"
    "  or:  pitchap-cli --batch FILE|- [--threads T]\n"
    "  or:  pitchap-cli [--csv] --monte-carlo N --preset K [RUN OPTIONS]\n"
    "  or:  pitchap-cli [--csv] --monte-carlo N C1 C2 C3 C4 C5 [RUN OPTIONS]\n"
    "  or:  pitchap-cli [--csv] --merge FILE...\n"
    "  or:  pitchap-cli [--csv] (--root-locus mu|iv|nu | --stability-ranges |\n"
    "                   --frequency-response) (--preset N | C1 C2 C3 C4 C5)\n"
    "  or:  pitchap-cli [--csv] --tune-regimes [--regimes LIST] [REQUIREMENTS]\n"
    "                   [--spread P] [--samples-per-regime N] [--seed S] [--threads T]\n"
    "  or:  pitchap-cli --help | --version\n"
    "\n"
    "Designs the pitch autopilot for the five coefficients of the aircraft's\n"
    "linear pitch model (or flight regime N, 0 ... 7), simulates the step\n"
    "response and prints the gear ratios mu, iv, nu, Tnu and the response's\n"
    "peak, overshoot, rise, reach and settling times.\n"
    "\n"
    "  --preset N       use flight regime N (0 ... 7)\n"
    "  --all-presets    one row for each of the eight flight regimes\n"
    "  --analysis       add the closed loop's poles, margins, Euler accuracy,\n"
    "                   exact response, sensitivity peaks, disk margin and peak\n"
    "                   command (printed even when the Euler run fails)\n"
    "  --cross-regimes  the gear ratios of each regime flown in every regime:\n"
    "                   overshoot and settling times of the 64 responses\n"
    "  --csv            print CSV with a header line (';' between fields\n"
    "                   when the decimal separator is ',')\n"
    "  --out DIR        also write DIR/123.txt and DIR/456.txt, the report and\n"
    "                   the points files\n"
    "  --batch FILE     one design per line of FILE ('-': standard input), five\n"
    "                   coefficients separated by blanks or tabs ('#' starts a\n"
    "                   comment); prints one CSV row per line, in input order\n"
    "  --monte-carlo N  design for the nominal coefficients, then simulate N\n"
    "                   samples with C1 ... C5 drawn uniformly within the spread\n"
    "                   and print a summary\n"
    "  --spread P       +- P percent around the nominal coefficients (20)\n"
    "  --seed S         the draws' seed, 0 ... 2^64-1 (printed when not given)\n"
    "  --samples FILE   also write every sample to FILE as CSV ('.' decimals,\n"
    "                   whatever the locale), whole or not at all\n"
    "  --shard I/N      run only the samples i with i mod N = I\n"
    "  --merge FILE...  print the summary of the shards' samples files, the same\n"
    "                   as one run of all samples\n"
    "  --threads T      threads to run on, 1 ... 256 (all cores, at most 256)\n"
    "  --mu X, --iv X, --nu X\n"
    "                   use X in place of the designed gear ratio (also with\n"
    "                   --all-presets, in every regime, and --monte-carlo); Tnu\n"
    "                   is then iv / nu, and --out writes the values used\n"
    "  --root-locus R   the closed-loop poles as gear ratio R (mu, iv or nu) runs\n"
    "                   from 0 to 10 times its value, the others fixed\n"
    "  --stability-ranges\n"
    "                   for each gear ratio, the others fixed, the intervals of\n"
    "                   its value on which the loop is stable\n"
    "  --frequency-response\n"
    "                   L, |S| and |T| of the loop from 0.001 to 1000 rad/s\n"
    "  --tune-regimes   one set of mu, iv, nu for several flight regimes: the\n"
    "                   least worst 5 % settling time over the regimes for which\n"
    "                   every regime settles and meets the requirements; prints\n"
    "                   each regime's figures (exit status 1 when some regime\n"
    "                   cannot meet them, with what it misses)\n"
    "  --regimes LIST   the regimes to tune for, numbers 0 ... 7 separated by\n"
    "                   commas, e.g. 0,3,7 (all eight)\n"
    "  --max-overshoot P          overshoot at most P percent (10)\n"
    "  --min-damping Z            damping ratio of the complex poles at least Z (0.5)\n"
    "  --min-phase-margin D       phase margin at least D degrees (45)\n"
    "  --min-gain-margin DB       gain margin at least DB decibels (6)\n"
    "  --min-delay-margin S       delay margin at least S seconds (0.1)\n"
    "  --max-sensitivity-peak M   Ms at most M (2)\n"
    "  --max-command K            peak command per unit step at most K (10.4)\n"
    "  --samples-per-regime N\n"
    "                   with --tune-regimes: check the tuned set's robustness,\n"
    "                   N samples per regime (1000) with C1 ... C5 drawn within\n"
    "                   the spread (also when only --spread or --seed is given;\n"
    "                   the seed is 1 unless given)\n"
    "  --help           print this text\n"
    "  --version        print the program's version\n"
    "\n"
    "RUN OPTIONS are --spread, --seed, --samples, --shard and --threads.\n"
    "REQUIREMENTS are the --max-... and --min-... options above.\n"
    "An option's value may also follow an '=': --preset=3, --seed=42. An option\n"
    "with a value is given once (--merge may be repeated).\n"
    "\n"
    "Numbers are read and written with the decimal separator of the locale\n"
    "(LC_ALL, LC_NUMERIC, LANG). Exit status: 0 done, 1 error, 2 wrong usage.\n";

const char* const UsageHint = "Try 'pitchap-cli --help' for more information.";

namespace {

// The options followed by a value, as the next argument or after "=".
bool TakesValue(const std::string& option) {
    return option == "--preset" || option == "--out" || TakesTuningValue(option) ||
           TakesRegimeTuningValue(option);
}

// --tune-regimes with what it takes: its own options, --csv, and --spread,
// --seed and --threads.
std::optional<TCommandLine> CheckRegimeTuning(TCommandLine cl, bool preset, bool all_presets,
                                              bool cross_regimes, std::string* problem) {
    if (!cl.regime_tuning.tune) {
        *problem = "--regimes, --samples-per-regime and the requirement options go with "
                   "--tune-regimes";
        return std::nullopt;
    }
    const TRunOptions& run = cl.run;
    if (!cl.coefficient_texts.empty() || preset || all_presets || cross_regimes || cl.analysis ||
        cl.out_folder || cl.tuning.ratios.Any() || cl.tuning.AnyView() || run.batch_file ||
        run.monte_carlo || run.samples_file || run.shard_count || !run.merge_files.empty()) {
        *problem = "--tune-regimes takes --regimes, the requirement options, --spread, "
                   "--samples-per-regime, --seed, --threads and --csv only";
        return std::nullopt;
    }
    cl.mode = TCommandLine::Mode::TuneRegimes;
    return cl;
}

} // namespace

std::optional<TCommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                             const TFormatSettings& format, std::string* problem) {
    TCommandLine cl;
    bool preset_given = false, all_presets = false, cross_regimes = false, options_ended = false;
    // The options with a value met so far: a second value would silently
    // take the first one's place.
    std::set<std::string> valued;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::optional<std::string> attached_value; // of "--option=value"
        if (const auto eq = a.find('='); !options_ended && a.starts_with("--") && eq != a.npos) {
            attached_value = a.substr(eq + 1);
            a.resize(eq);
            if (!TakesValue(a) && !RunOptionTakesValue(a)) {
                *problem = a + " takes no value";
                return std::nullopt;
            }
        }
        // --merge adds its files to those of an earlier --merge.
        if (!options_ended && a != "--merge" && (TakesValue(a) || RunOptionTakesValue(a)) &&
            !valued.insert(a).second) {
            *problem = a + " is given more than once";
            return std::nullopt;
        }
        if (options_ended || !a.starts_with("--")) {
            if (a == "-h") {
                cl.mode = TCommandLine::Mode::Help;
                return cl;
            }
            cl.coefficient_texts.push_back(a);
        } else if (a == "--") {
            options_ended = true;
        } else if (a == "--help") {
            cl.mode = TCommandLine::Mode::Help;
            return cl;
        } else if (a == "--version") {
            cl.mode = TCommandLine::Mode::Version;
            return cl;
        } else if (a == "--csv") {
            cl.csv = true;
        } else if (a == "--all-presets") {
            all_presets = true;
        } else if (a == "--analysis") {
            cl.analysis = true;
        } else if (a == "--cross-regimes") {
            cross_regimes = true;
        } else if (const TRegimeTuningOptionRead r = ReadRegimeTuningOption(
                       args, i, attached_value, cl.regime_tuning, format, problem);
                   r != TRegimeTuningOptionRead::NotOne) {
            if (r == TRegimeTuningOptionRead::Wrong)
                return std::nullopt;
        } else if (const TTuningOptionRead r =
                       ReadTuningOption(args, i, attached_value, cl.tuning, format, problem);
                   r != TTuningOptionRead::NotATuningOption) {
            if (r == TTuningOptionRead::Wrong)
                return std::nullopt;
        } else if (TakesValue(a)) {
            if (!attached_value && i + 1 == args.size()) {
                *problem = a + " needs a value";
                return std::nullopt;
            }
            const std::string value = attached_value ? *attached_value : args[++i];
            if (a == "--out") {
                if (value.empty()) {
                    *problem = "--out needs a folder, not an empty text";
                    return std::nullopt;
                }
                cl.out_folder = value;
            } else {
                if (value.size() != 1 || value[0] < '0' || value[0] > '7') {
                    *problem = "--preset takes a number from 0 to 7, not \"" + value + "\"";
                    return std::nullopt;
                }
                cl.preset = value[0] - '0';
                preset_given = true;
            }
        } else if (const TOptionRead r =
                       ReadRunOption(args, i, attached_value, cl.run, format, problem);
                   r != TOptionRead::NotARunOption) {
            if (r == TOptionRead::Wrong)
                return std::nullopt;
        } else {
            *problem = "unknown option " + a;
            return std::nullopt;
        }
    }

    if (cl.regime_tuning.tune || cl.regime_tuning.any_other)
        return CheckRegimeTuning(std::move(cl), preset_given, all_presets, cross_regimes, problem);

    const TOtherOptions others{(cl.coefficient_texts.empty() ? 0 : 1) + (preset_given ? 1 : 0) == 1,
                               all_presets,
                               cross_regimes,
                               cl.analysis,
                               cl.out_folder.has_value(),
                               cl.run.batch_file.has_value(),
                               cl.run.monte_carlo.has_value(),
                               !cl.run.merge_files.empty()};
    if (!CheckTuningOptions(cl.tuning, others, problem))
        return std::nullopt;
    if (cl.run.Any()) {
        if (cross_regimes || cl.analysis) {
            *problem =
                "--batch, --monte-carlo and --merge take no --cross-regimes and no --analysis";
            return std::nullopt;
        }
        if (!CheckRunOptions(cl.run, !cl.coefficient_texts.empty(), preset_given, all_presets,
                             cl.out_folder.has_value(), problem))
            return std::nullopt;
        cl.mode = cl.run.batch_file    ? TCommandLine::Mode::Batch
                  : cl.run.monte_carlo ? TCommandLine::Mode::MonteCarlo
                                       : TCommandLine::Mode::Merge;
        if (cl.mode != TCommandLine::Mode::MonteCarlo)
            return cl;
    }
    const int sources = (preset_given ? 1 : 0) + (all_presets ? 1 : 0) + (cross_regimes ? 1 : 0) +
                        (cl.coefficient_texts.empty() ? 0 : 1);
    if (sources != 1) {
        *problem = sources == 0
                       ? "give five coefficients, --preset N, --all-presets or --cross-regimes"
                       : "give only one of: five coefficients, --preset, --all-presets, "
                         "--cross-regimes";
        return std::nullopt;
    }
    if (cross_regimes && (cl.analysis || cl.out_folder)) {
        *problem = "--cross-regimes takes no --analysis and no --out";
        return std::nullopt;
    }
    if (!cl.coefficient_texts.empty() && cl.coefficient_texts.size() != 5) {
        *problem = "expected five coefficients C1 ... C5, got " +
                   std::to_string(cl.coefficient_texts.size());
        return std::nullopt;
    }
    if (all_presets && cl.out_folder) {
        *problem = "--out writes the files of one design: use it with --preset or coefficients";
        return std::nullopt;
    }
    if (cl.mode == TCommandLine::Mode::MonteCarlo)
        return cl;
    cl.mode = cl.tuning.AnyView() ? TCommandLine::Mode::Tuning
              : cross_regimes     ? TCommandLine::Mode::CrossRegimes
              : all_presets       ? TCommandLine::Mode::AllPresets
              : preset_given      ? TCommandLine::Mode::Preset
                                  : TCommandLine::Mode::Coefficients;
    return cl;
}

} // namespace pitchap::cli
