// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli: the design, simulation and files of the window, from a shell.
#include "cli/batch/batch_run.h"
#include "cli/design/cross_regimes_text.h"
#include "cli/design/design_run.h"
#include "cli/monte_carlo/merge_run.h"
#include "cli/monte_carlo/monte_carlo_run.h"
#include "cli/options/command_line.h"
#include "cli/output/file_failure.h"
#include "cli/output/standard_output.h"
#include "cli/project/project_files.h"
#include "cli/tuning/regime_tuning_run.h"
#include "cli/tuning/tuning_view.h"
#include "core/analysis/regime_cross_table.h"
#include "core/model/errors.h"
#include "core/model/fp_environment.h"
#include "core/text/format_settings.h"
#include "core/text/safe_text.h"
#include "core/version.h"

#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

using namespace pitchap;
using namespace pitchap::cli;

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// One line naming the fault, and where the usage is: the whole text would
// bury the line that matters.
int WrongUsage(const std::string& problem) {
    std::fprintf(stderr, "pitchap-cli: %s\n%s\n", SafeText(problem).c_str(), UsageHint);
    return kExitUsage;
}

int Print(const std::string& text) {
    return TryWriteToStandardOutput(text) ? 0 : kExitError;
}

} // namespace

int main(int argc, char** argv) {
    SetUpFloatingPointEnvironment();
    // A pipe or FIFO whose reader has gone is a failed write with a message
    // (EPIPE), not a silent end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    // The locale's number format, for every number text read or written.
    const TFormatSettings format = ReadFormatSettings();

    std::string problem;
    const auto cl =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), format, &problem);
    if (!cl)
        return WrongUsage(problem);
    if (cl->mode == TCommandLine::Mode::Help)
        return Print(UsageText);
    if (cl->mode == TCommandLine::Mode::Version)
        return Print(std::string("pitchap-cli ") + Version + "\n");

    try {
        // Read first: a file that is refused leaves nothing written.
        std::optional<TProject> read_project;
        if (cl->project_file)
            read_project = ReadProjectOption(*cl->project_file);
        const TProject* project = read_project ? &*read_project : nullptr;
        switch (cl->mode) {
        case TCommandLine::Mode::Coefficients:
        case TCommandLine::Mode::Preset:
        case TCommandLine::Mode::AllPresets:
            return RunDesignCommand(*cl, project, format);
        case TCommandLine::Mode::CrossRegimes: {
            const TRegimeCrossTable table = ComputeRegimeCrossTable();
            return Print(cl->csv ? FormatCrossRegimesCsv(table, format)
                                 : FormatCrossRegimes(table, format));
        }
        case TCommandLine::Mode::Batch:
            RunBatchCommand(*cl, format);
            return 0;
        case TCommandLine::Mode::MonteCarlo:
            RunMonteCarloCommand(*cl, project, format);
            return 0;
        case TCommandLine::Mode::Merge:
            RunMergeCommand(*cl, format);
            return 0;
        case TCommandLine::Mode::Tuning:
            return Print(TuningViewText(*cl, project, format));
        case TCommandLine::Mode::TuneRegimes:
            return RunRegimeTuningCommand(*cl, project, format);
        case TCommandLine::Mode::Help:
        case TCommandLine::Mode::Version:
            break;
        }
        return 0;
    } catch (const EWrongUsage& e) {
        return WrongUsage(e.what());
    } catch (const EFileFailure& e) {
        std::fprintf(stderr, "pitchap-cli: %s\n", e.what());
        return kExitError;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", SafeText(e.Message()).c_str());
        return kExitError;
    } catch (const std::bad_alloc&) {
        std::fputs("pitchap-cli: not enough memory\n", stderr);
        return kExitError;
    } catch (const std::exception& e) {
        // The program's own messages start with its name; any other is
        // named as the program's.
        const std::string what = e.what();
        if (what.starts_with("pitchap-cli: "))
            std::fprintf(stderr, "%s\n", what.c_str());
        else
            std::fprintf(stderr, "pitchap-cli: %s\n", SafeText(what).c_str());
        return kExitError;
    }
}
