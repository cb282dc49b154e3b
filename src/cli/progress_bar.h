// SPDX-License-Identifier: GPL-3.0-or-later
// A progress line on standard error, redrawn a few times a second: a bar
// (when the total is known), the count, the rate and the time left. Shown
// only when standard error is a terminal; otherwise nothing is written.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace pitchap::cli {

class TProgressBar {
public:
    // done and total are read while the bar is shown; total 0 means unknown.
    TProgressBar(const std::atomic<std::uint64_t>& done, const std::atomic<std::uint64_t>& total,
                 const char* unit);
    // Stops and erases the line.
    ~TProgressBar();

private:
    void Draw(double seconds) const;

    const std::atomic<std::uint64_t>& done_;
    const std::atomic<std::uint64_t>& total_;
    const char* unit_;
    std::jthread thread_;
};

} // namespace pitchap::cli
