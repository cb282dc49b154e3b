// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/command_line.h"

#include "cli/options/option_combinations.h"
#include "cli/options/option_table.h"

namespace pitchap::cli {

// Not read by the parser: which options exist and which combine is decided by the option table and
// CombinedMode, so this text must be changed along with them.
const char* const UsageText =
    "Usage: pitchap-cli [--csv] [--analysis] [--out DIR] C1 C2 C3 C4 C5\n"
    "  or:  pitchap-cli [--csv] [--analysis] [--out DIR] --preset N\n"
    "  or:  pitchap-cli [--csv] [--analysis] [--out DIR] --project FILE\n"
    "  or:  pitchap-cli [--csv] [--analysis] --all-presets\n"
    "  or:  pitchap-cli [--csv] --cross-regimes\n"
    "  or:  pitchap-cli --batch FILE|- [--threads T]\n"
    "  or:  pitchap-cli [--csv] --monte-carlo N --preset K [RUN OPTIONS]\n"
    "  or:  pitchap-cli [--csv] --monte-carlo N C1 C2 C3 C4 C5 [RUN OPTIONS]\n"
    "  or:  pitchap-cli [--csv] --monte-carlo N --project FILE [RUN OPTIONS]\n"
    "  or:  pitchap-cli [--csv] --merge FILE...\n"
    "  or:  pitchap-cli [--csv] (--root-locus mu|iv|nu | --stability-ranges |\n"
    "                   --frequency-response) (--preset N | C1 C2 C3 C4 C5 |\n"
    "                   --project FILE)\n"
    "  or:  pitchap-cli [--csv] --tune-regimes [--regimes LIST] [REQUIREMENTS]\n"
    "                   [--spread P] [--samples-per-regime N] [--seed S] [--threads T]\n"
    "                   [--robust] [--schedule] [--check-seed S] [--check-samples N]\n"
    "                   [--min-share P] [--project FILE] [--save-project FILE]\n"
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
    "                   the seed is 1 unless given); with --robust: the tuning\n"
    "                   draws, N per regime (200), drawn by --seed (1)\n"
    "  --robust         with --tune-regimes: tune for the least share, over the\n"
    "                   regimes, of drawn aircraft (the tuning draws) that meet\n"
    "                   every requirement, then the least worst 5 % settling time;\n"
    "                   prints the shares on the tuning draws and on fresh draws\n"
    "  --schedule       with --tune-regimes: one set per regime, each tuned for its\n"
    "                   regime alone (nominal, or with --robust robust), compared\n"
    "                   with the closed form per regime and one set for all\n"
    "  --check-seed S   with --robust or --schedule: the fresh draws' seed\n"
    "                   (the tuning seed + 1)\n"
    "  --check-samples N\n"
    "                   with --robust or --schedule: fresh draws per regime (1000)\n"
    "  --min-share P    with --robust or --schedule: the share of fresh draws, in\n"
    "                   percent, each regime needs to meet (95); exit status 1\n"
    "                   when a regime has less or misses a requirement nominally\n"
    "  --project FILE   take C1 ... C5 and the gear ratios from the project FILE\n"
    "                   (.pitchap, as the window saves it) in place of --preset N\n"
    "                   or C1 ... C5: a ratio the project sets by hand as it is,\n"
    "                   the others designed; with --tune-regimes, its regimes and\n"
    "                   requirements, where options do not give them\n"
    "  --save-project FILE\n"
    "                   also write the design of the first three forms (C1 ... C5,\n"
    "                   regime, the gear ratios used and which are set by hand),\n"
    "                   or the result of --tune-regimes, to the project FILE, whole\n"
    "                   or not at all; what else a --project held is kept\n"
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

// The short line shown after a usage problem, pointing to the full text.
const char* const UsageHint = "Try 'pitchap-cli --help' for more information.";

// Walks args once, left to right, handing each option's values to its read function, then lets
// CombinedMode pick the mode from what was given. Returns the line, or nullopt with problem set;
// --help, -h and --version end the walk early.
std::optional<TCommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                             const TFormatSettings& format, std::string* problem) {
    TCommandLine cl;
    // Records which options appeared and, at the end, how many positional words, for CombinedMode
    // to judge together.
    TGivenOptions given;
    // Set by "--": every later word is positional, even one that starts with "--".
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because an attached value is cut off it below.
        std::string a = args[i];
        std::optional<std::string> attached_value; // of "--option=value"
        // "--seed=42" becomes option "--seed" with attached value "42"; the split is at the first
        // '=', so "--out=a=b" gives "a=b". Words after "--" and words without the leading dashes
        // are never split.
        if (const auto eq = a.find('='); !options_ended && a.starts_with("--") && eq != a.npos) {
            attached_value = a.substr(eq + 1);
            a.resize(eq);
            // An '=' on an unknown option or on a flag is reported as taking no value, e.g.
            // "--csv=1", before the unknown-option check below.
            if (const TOption* o = FindOption(a); !o || o->value == TOptionValue::None) {
                *problem = a + " takes no value";
                return std::nullopt;
            }
        }
        // Positional words include negative numbers such as "-0.5", since only a leading "--"
        // marks an option; they are kept as coefficient texts. "-h" is the only single-dash word
        // taken as an option.
        if (options_ended || !a.starts_with("--")) {
            if (a == "-h") {
                cl.mode = TCommandLine::Mode::Help;
                return cl;
            }
            cl.coefficient_texts.push_back(a);
            continue;
        }
        // "--" is consumed and only sets options_ended; it is never stored.
        if (a == "--") {
            options_ended = true;
            continue;
        }
        const TOption* option = FindOption(a);
        if (!option) {
            *problem = "unknown option " + a;
            return std::nullopt;
        }
        // A second value would silently take the first one's place; --merge
        // adds its files to those of an earlier --merge.
        if (!given.options.insert(a).second && option->value == TOptionValue::One) {
            *problem = a + " is given more than once";
            return std::nullopt;
        }
        // An option whose modes are exactly Help or exactly Version returns at once, so later
        // words are neither read nor checked: "--version --bogus" still gives Version.
        for (TCommandLine::Mode m : {TCommandLine::Mode::Help, TCommandLine::Mode::Version})
            if (option->modes == TModes{m}) {
                cl.mode = m;
                return cl;
            }
        std::vector<std::string> values;
        if (option->value == TOptionValue::None) {
            // A flag gets one empty value so that its read function is still called once.
            values.emplace_back();
        } else if (option->value == TOptionValue::One) {
            // A one-value option takes the attached value, else the next word whatever it looks
            // like: "--seed --csv" gives "--csv" to the seed's read function to judge.
            if (attached_value)
                values.push_back(*attached_value);
            else if (i + 1 < args.size())
                values.push_back(args[++i]);
        } else { // the files up to the next option
            // A many-value option takes the attached value and then every following word up to the
            // next one starting with "--", so "--merge a b --csv" takes a and b; "--" also stops
            // it.
            if (attached_value)
                values.push_back(*attached_value);
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                values.push_back(args[++i]);
        }
        // Reached only when no value came: a one-value option as the last word, or --merge with
        // nothing after it. "--seed=" instead carries one empty value on to read.
        if (values.empty()) {
            *problem = a + " needs " + option->needs;
            return std::nullopt;
        }
        // An option with no read function is accepted here without effect; a failing read has set
        // problem and ends the parse.
        for (const std::string& value : values)
            if (option->read && !option->read({a, value, format}, cl, problem))
                return std::nullopt;
    }
    // The coefficient count is known only now, after every word; CombinedMode checks it against
    // the options given, e.g. five for C1 ... C5.
    given.coefficients = cl.coefficient_texts.size();
    const std::optional<TCommandLine::Mode> mode = CombinedMode(given, problem);
    if (!mode)
        return std::nullopt;
    // On success cl holds every option's read values and the mode CombinedMode chose.
    cl.mode = *mode;
    return cl;
}

} // namespace pitchap::cli
