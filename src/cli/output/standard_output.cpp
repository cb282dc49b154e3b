// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace pitchap::cli {

void WriteToStandardOutput(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Both the flush result and the stream's error flag are checked, so a failure of the fwrite
    // itself is caught too; the reason is errno as last set.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw std::runtime_error(std::string("pitchap-cli: cannot write to standard output: ") +
                                 std::strerror(errno));
}

bool TryWriteToStandardOutput(const std::string& text) {
    try {
        WriteToStandardOutput(text);
        return true;
    } catch (const std::runtime_error& e) {
        // The message already begins with "pitchap-cli:", so it is printed unchanged.
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

} // namespace pitchap::cli
