// SPDX-License-Identifier: GPL-3.0-or-later
// The samples file of --monte-carlo --samples: a first line that records the
// run (seed, spread, sample count, shard and the nominal design), the CSV
// header, then one line per sample in index order:
//
//   # pitchap-cli samples: seed=42 spread_percent=20 samples=1000 shard=0/1 preset=0 C1=0.762 …
//   Tnu=13.21…
//   index,C1,C2,C3,C4,C5,peak,peak_time_s,overshoot_percent,rise_time_s,reach_time_s,settling_time_5_s,settling_time_2_s,final_value,error
//
// Fields are separated as in --csv (';' where the decimal separator is ',').
// Numbers are written in the shortest form that reads back as the same
// double, so that --merge rebuilds exactly the summary of one whole run.
#pragma once

#include "core/text/format_settings.h"
#include "core/uncertainty/monte_carlo.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace pitchap::cli {

// The shortest number text (decimal separator of the settings) that reads
// back as x; non-finite values as FloatToStr writes them.
std::string ExactNumber(double x, const TFormatSettings& format);

std::string SamplesFileHead(const TMonteCarloSettings& s, int preset,
                            const TFormatSettings& format);
std::string SamplesFileRow(const TSampleResult& r, const TFormatSettings& format);

// A samples file that cannot be read or does not hold what it should.
class ESamplesFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a samples file from its start, row by row.
class TSamplesFileReader {
public:
    TSamplesFileReader(const std::string& path, const TFormatSettings& format);
    TSamplesFileReader(const TSamplesFileReader&) = delete;
    TSamplesFileReader& operator=(const TSamplesFileReader&) = delete;

    const TMonteCarloSettings& Settings() const { return settings_; }
    int Preset() const { return preset_; }
    // The next row; false at the end of the file.
    bool Next(TSampleResult& r);

private:
    [[noreturn]] void Fail(const std::string& what) const;
    bool ReadLine();

    std::string path_;
    TFormatSettings format_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::string line_;
    std::uint64_t line_number_ = 0;
    TMonteCarloSettings settings_;
    int preset_ = -1;
};

} // namespace pitchap::cli
