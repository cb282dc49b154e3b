// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/progress_bar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace pitchap::cli {

namespace {

constexpr int kBarWidth = 30;

std::string Duration(double seconds) {
    // Rounds to whole seconds and does not wrap the hours: 3725.6 s becomes 3726 and reads
    // 1:02:06.
    const auto s = static_cast<long long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

} // namespace

std::string ProgressLine(std::uint64_t done, std::uint64_t total, std::uint64_t pass_size,
                         const char* unit, double seconds) {
    // The rate counts the units of all passes so far; with no time elapsed it is 0, and then no
    // time left is shown.
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    std::string pass;
    if (pass_size > 0 && total > pass_size) {
        // Pass p (from 1) began once the units of the passes before it were done.
        const std::uint64_t p = (total - 1) / pass_size + 1;
        pass = ", pass " + std::to_string(p);
        done = done > (p - 1) * pass_size ? done - (p - 1) * pass_size : 0;
        total = pass_size;
    }
    std::string line;
    if (total > 0) {
        // Done is clamped only for the bar's length, so the bar never overfills while the count
        // shows the real number.
        const std::uint64_t shown = std::min(done, total);
        const auto filled =
            static_cast<int>(static_cast<double>(kBarWidth) * static_cast<double>(shown) /
                             static_cast<double>(total));
        line += "[" + std::string(static_cast<std::size_t>(filled), '#') +
                std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
        line += std::to_string(done) + "/" + std::to_string(total);
    } else {
        line += std::to_string(done);
    }
    char tail[96];
    std::snprintf(tail, sizeof tail, " %s%s, %.0f/s", unit, pass.c_str(), rate);
    line += tail;
    // Time left needs a known total, a positive rate, and done not past total, else total - done
    // would wrap; in a pass it covers the current pass only.
    if (total > 0 && rate > 0 && done <= total)
        line += ", " + Duration(static_cast<double>(total - done) / rate) + " left";
    return line;
}

TProgressBar::TProgressBar(const std::atomic<std::uint64_t>& done,
                           const std::atomic<std::uint64_t>& total, const char* unit,
                           std::uint64_t pass_size)
    : done_(done), total_(total), unit_(unit), pass_size_(pass_size) {
    // Without a terminal no thread is started, so thread_ stays empty and the destructor's stop
    // request does nothing.
    if (!::isatty(STDERR_FILENO))
        return;
    // The lambda captures this. thread_ is the last member, so it is destroyed first, and its join
    // ends the drawing before the other members go.
    thread_ = std::jthread([this](std::stop_token stop) {
        const auto start = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            Draw(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        // Runs once after the stop, so the last drawn line does not stay on the terminal.
        std::fputs("\r\033[K", stderr); // erase the line
        std::fflush(stderr);
    });
}

TProgressBar::~TProgressBar() {
    // Only asks for the stop; the jthread's destructor then joins, which can wait up to one 250 ms
    // sleep.
    thread_.request_stop();
}

void TProgressBar::Draw(double seconds) const {
    const std::string line =
        "\r" + ProgressLine(done_.load(), total_.load(), pass_size_, unit_, seconds) + "\033[K";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace pitchap::cli
