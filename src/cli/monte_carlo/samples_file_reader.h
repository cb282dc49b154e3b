// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a samples file (samples_file.h) back for --merge. The file comes
// from outside: it may be damaged, cut short, edited or made up. Every field
// is checked before it is used: the first line's keys (each once, all
// present), the run they describe (sample count, shard, spread, a preset's
// coefficients, the gear ratios designed for the nominal coefficients), and
// in each row the index (the shard's next sample), the coefficients (the
// draws of that sample), the error (one of the three arithmetic errors, and
// then no figures) and the figures (numbers as the writer writes them, none
// -0, times on the run's 0.01 s grid, and each figure as the others and the
// run's first two samples imply: the overshoot that belongs to the peak, the
// peak at 0 s only when it is the first sample, the levels reached when the
// peak reaches them and in order, settled exactly when the final value lies
// within the band, no earlier than the rise ends, after a peak outside the
// band, 5 % no later than 2 %). A UTF-8 byte-order mark before the first
// line is passed over. The first field that fails ends the reading with a
// message that names the file, the line and the field; text from the file is
// shown made safe (safe_text.h).
#pragma once

#include "core/uncertainty/monte_carlo.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace pitchap::cli {

// A samples file that cannot be read or does not hold what it should; the
// message is complete ("pitchap-cli: <file>:<line>: <field>: <what>").
class ESamplesFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSamplesFileReader {
public:
    // Longest line taken; every line the writer writes is far shorter.
    static constexpr std::size_t kMaxLine = 4096;

    // Reads and checks the first two lines from file (open for reading, not
    // owned, read once from where it stands); name is the file's name for
    // the messages.
    TSamplesFileReader(std::FILE* file, const std::string& name);
    TSamplesFileReader(const TSamplesFileReader&) = delete;
    TSamplesFileReader& operator=(const TSamplesFileReader&) = delete;

    const TMonteCarloSettings& Settings() const { return settings_; }
    int Preset() const { return preset_; }
    // The next row, checked; false at the end of the file, once the shard's
    // every sample has been read.
    bool Next(TSampleResult& r);

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
    bool ReadLine();
    void ReadHead();
    void ReadFigures(const std::vector<std::string>& cells, TSampleResult& r) const;
    double Number(const std::string& field, const std::string& text) const;

    std::FILE* file_;
    std::string name_; // made safe to print
    std::string line_;
    std::uint64_t line_number_ = 0;
    std::uint64_t rows_ = 0;
    TMonteCarloSettings settings_;
    int preset_ = -1;
};

} // namespace pitchap::cli
