// SPDX-License-Identifier: GPL-3.0-or-later
// pitchap-cli --merge: the summary of one whole run from its shards'
// samples files.
#pragma once

#include "cli/options/command_line.h"
#include "core/text/format_settings.h"

namespace pitchap::cli {

// Reads the samples files of all shards of one run, each once from its
// start to its end (a pipe will do), and prints the summary that the whole
// run prints. Raises ESamplesFile when a file cannot be read, is damaged or
// the files do not make up one whole run.
void RunMergeCommand(const TCommandLine& cl, const TFormatSettings& format);

} // namespace pitchap::cli
