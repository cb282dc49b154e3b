// SPDX-License-Identifier: GPL-3.0-or-later
// A progress line on standard error, redrawn a few times a second: a bar
// (when the total is known), the count, the rate and the time left. Shown
// only when standard error is a terminal; otherwise nothing is written.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace pitchap::cli {

// The line (without "\r" and the erasing of the rest) for done of total
// units after the seconds so far. A run that passes over its units more than
// once (pass_size > 0: done and total count the units of all passes so far)
// shows the units of the current pass and which pass it is, so the count
// never exceeds the units there are.
std::string ProgressLine(std::uint64_t done, std::uint64_t total, std::uint64_t pass_size,
                         const char* unit, double seconds);

class TProgressBar {
public:
    // done and total are read while the bar is shown; total 0 means unknown;
    // pass_size as for ProgressLine.
    TProgressBar(const std::atomic<std::uint64_t>& done, const std::atomic<std::uint64_t>& total,
                 const char* unit, std::uint64_t pass_size = 0);
    // Stops and erases the line.
    ~TProgressBar();

private:
    void Draw(double seconds) const;

    const std::atomic<std::uint64_t>& done_;
    const std::atomic<std::uint64_t>& total_;
    const char* unit_;
    std::uint64_t pass_size_;
    std::jthread thread_;
};

} // namespace pitchap::cli
