/*
 * Runs the window's Build then Save commands, mapping any exception to an exit code.
 */
#include "exit_time_run.h"

#include "tborder.h"

namespace pitchap {

int ExitTimeRun(TBorder* KB) {
    try {
        KB->Button1Click(KB);
        KB->Button2Click(KB);
    } catch (...) {
        return ExitCodeUnhandledError;
    }
    return 0;
}

} // namespace pitchap
