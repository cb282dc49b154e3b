/*
 * Holds the usage text and turns pitchap-cli's argument list into a TCommandLine in one pass.
 * Options set flags or fields, and every other argument is collected as a coefficient text. The
 * checks after the loop then require exactly one source of designs, reject the option combinations
 * that cannot apply, and only then set the mode. Wrong usage returns nullopt with *problem set,
 * and help returns at once without the later checks.
 */
#include "command_line.h"

namespace pitchap::cli {

const char* const UsageText =
    "Usage: pitchap-cli [--csv] [--analysis] [--out DIR] C1 C2 C3 C4 C5\n"
    "       pitchap-cli [--csv] [--analysis] [--out DIR] --preset N\n"
    "       pitchap-cli [--csv] [--analysis] --all-presets\n"
    "       pitchap-cli [--csv] --cross-regimes\n"
    "       pitchap-cli --help\n"
    "\n"
    "Designs the pitch autopilot for the five coefficients of the aircraft's\n"
    "linear pitch model (or flight regime N, 0 ... 7), simulates the step\n"
    "response and prints the gear ratios mu, iv, nu, Tnu and the response's\n"
    "peak, overshoot, rise, reach and settling times.\n"
    "\n"
    "  --preset N      use flight regime N (0 ... 7)\n"
    "  --all-presets   one row for each of the eight flight regimes\n"
    "  --analysis      add the closed loop's poles, margins, Euler accuracy and\n"
    "                  exact response (printed even when the Euler run fails)\n"
    "  --cross-regimes the gear ratios of each regime flown in every regime:\n"
    "                  overshoot and settling times of the 64 responses\n"
    "  --csv           print CSV with a header line (';' between fields\n"
    "                  when the decimal separator is ',')\n"
    "  --out DIR       also write DIR/123.txt and DIR/456.txt, the report and\n"
    "                  the points files\n"
    "\n"
    "Numbers are read and written with the decimal separator of the locale\n"
    "(LC_ALL, LC_NUMERIC, LANG). Exit status: 0 done, 1 error, 2 wrong usage.\n";

std::optional<TCommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                             std::string* problem) {
    TCommandLine cl;
    bool preset_given = false, all_presets = false, cross_regimes = false, options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A single-dash argument such as "-15.45" lands here, so negative numbers become
        // coefficient texts; "-h" is the one such argument taken as a request for help.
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
        } else if (a == "--csv") {
            cl.csv = true;
        } else if (a == "--all-presets") {
            all_presets = true;
        } else if (a == "--analysis") {
            cl.analysis = true;
        } else if (a == "--cross-regimes") {
            cross_regimes = true;
        } else if (a == "--preset" || a == "--out") {
            // The value is the next argument, consumed by ++i so the loop does not read it again;
            // "--out" or "--preset" as the last argument has no value.
            if (i + 1 == args.size()) {
                *problem = a + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (a == "--out") {
                cl.out_folder = value;
            } else {
                // Exactly one character from '0' to '7': "07", "8" and "" are refused. A second
                // --preset overwrites the first and still counts as one source.
                if (value.size() != 1 || value[0] < '0' || value[0] > '7') {
                    *problem = "--preset takes a number from 0 to 7, not \"" + value + "\"";
                    return std::nullopt;
                }
                cl.preset = value[0] - '0';
                preset_given = true;
            }
        } else {
            *problem = "unknown option " + a;
            return std::nullopt;
        }
    }

    // Coefficient texts count as one source whatever their number. For example, "--preset 3 1 2 3
    // 4 5" gives 2 and is refused before the count of five is checked.
    const int sources = (preset_given ? 1 : 0) + (all_presets ? 1 : 0) + (cross_regimes ? 1 : 0) +
                        (cl.coefficient_texts.empty() ? 0 : 1);
    if (sources != 1) {
        *problem = sources == 0
                       ? "give five coefficients, --preset N, --all-presets or --cross-regimes"
                       : "give only one of: five coefficients, --preset, --all-presets, "
                         "--cross-regimes";
        return std::nullopt;
    }
    // Cross-regimes prints only a table of responses, so neither option has a single design to act
    // on.
    if (cross_regimes && (cl.analysis || cl.out_folder)) {
        *problem = "--cross-regimes takes no --analysis and no --out";
        return std::nullopt;
    }
    // Reached only when the coefficient texts are the single source, so four or six texts are
    // refused here.
    if (!cl.coefficient_texts.empty() && cl.coefficient_texts.size() != 5) {
        *problem = "expected five coefficients C1 ... C5, got " +
                   std::to_string(cl.coefficient_texts.size());
        return std::nullopt;
    }
    // --analysis stays allowed with --all-presets; only the files of one design cannot be written.
    if (all_presets && cl.out_folder) {
        *problem = "--out writes the files of one design: use it with --preset or coefficients";
        return std::nullopt;
    }
    // By now exactly one of these is set, so the order of the tests picks nothing; Coefficients is
    // the case left.
    cl.mode = cross_regimes  ? TCommandLine::Mode::CrossRegimes
              : all_presets  ? TCommandLine::Mode::AllPresets
              : preset_given ? TCommandLine::Mode::Preset
                             : TCommandLine::Mode::Coefficients;
    return cl;
}

} // namespace pitchap::cli
