// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --monte-carlo (--merge: merge_run.h).
#pragma once

#include "cli/options/command_line.h"
#include "core/project/project.h"
#include "core/text/format_settings.h"

namespace pitchap::cli {

// Designs for the nominal coefficients, runs the samples (of one shard),
// writes the samples file when asked and prints the summary. The samples
// file is written whole or not at all, as ReplaceFile writes (a failure
// raises EFileFailure naming it). Raises the design's arithmetic error.
// project is the one --project named, read (else null).
void RunMonteCarloCommand(const TCommandLine& cl, const TProject* project,
                          const TFormatSettings& format);

} // namespace pitchap::cli
