// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --monte-carlo and --merge.
#pragma once

#include "cli/command_line.h"
#include "core/text/format_settings.h"

namespace pitchap::cli {

// Designs for the nominal coefficients, runs the samples (of one shard),
// writes the samples file when asked and prints the summary. Raises the
// design's arithmetic error, or std::runtime_error when a file fails.
void RunMonteCarloCommand(const TCommandLine& cl, const TFormatSettings& format);

// Reads the samples files of all shards of one run and prints the summary
// that the whole run prints. Raises ESamplesFile when the files do not make
// up one whole run.
void RunMergeCommand(const TCommandLine& cl, const TFormatSettings& format);

} // namespace pitchap::cli
