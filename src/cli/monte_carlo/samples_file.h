// SPDX-License-Identifier: GPL-3.0-or-later
// The samples file of --monte-carlo --samples: a first line that records the
// run (seed, spread, sample count, shard and the nominal design), the CSV
// header, then one line per sample in index order:
//
//   # pitchap-cli samples: seed=42 spread_percent=20 samples=1000 shard=0/1 preset=0 C1=0.762 …
//   Tnu=13.21…
//   index,C1,C2,C3,C4,C5,peak,peak_time_s,overshoot_percent,rise_time_s,reach_time_s,settling_time_5_s,settling_time_2_s,final_value,error
//
// The file crosses machines (shards run wherever a scheduler puts them), so
// it is the same whatever the locale: fields separated by ',', numbers
// written with '.'. Numbers are written in the shortest form that reads back
// as the same double, so that --merge rebuilds exactly the summary of one
// whole run; a number that is not finite is "Nan", "+Inf" or "-Inf".
// samples_file_reader.h reads it back.
#pragma once

#include "core/text/format_settings.h"
#include "core/uncertainty/monte_carlo.h"

#include <string>
#include <vector>

namespace pitchap::cli {

// The number format of samples files: '.' between the integer and fraction
// digits, ',' between fields.
inline constexpr TFormatSettings SamplesFileFormat{'.', ','};

// What the first line starts with.
inline constexpr const char* SamplesFileMark = "# pitchap-cli samples:";

// The shortest number text that reads back as x, in the samples files' format.
std::string ExactNumber(double x);

// The names of the columns, in order.
std::vector<std::string> SamplesFileColumns();

std::string SamplesFileHead(const TMonteCarloSettings& s, int preset);
std::string SamplesFileRow(const TSampleResult& r);

} // namespace pitchap::cli
