// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/run_options.h"

#include "core/uncertainty/ordered_work.h"

#include <algorithm>

namespace pitchap::cli {

// An explicit --threads value is returned as given; only the one-per-core default is capped at
// MaxRunThreads.
int RunThreads(const TRunOptions& o) {
    return o.threads.value_or(std::min(HardwareThreads(), MaxRunThreads));
}

} // namespace pitchap::cli
