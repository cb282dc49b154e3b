// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monte_carlo/double_spool.h"

#include "core/text/safe_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace pitchap::cli {

TDoubleSpool::TDoubleSpool(std::size_t memory_limit) : memory_limit_(memory_limit) {}

// Closing the stream also drops the last reference to the unlinked file, so its space is given
// back.
TDoubleSpool::~TDoubleSpool() {
    if (file_)
        std::fclose(file_);
}

void TDoubleSpool::Fail() const {
    throw std::runtime_error("pitchap-cli: cannot keep values in a temporary file in " +
                             SafeText(folder_) + ": " + std::strerror(errno));
}

void TDoubleSpool::Add(double x) {
    // Values go to memory until memory_limit values are kept there; after that every value goes to
    // the file, so memory values always come before file values, as ForEach reads them.
    if (!file_ && values_.size() < memory_limit_) {
        values_.push_back(x);
        return;
    }
    if (!file_) {
        // An unset or empty TMPDIR falls back to /tmp; folder_ is kept only for the message that
        // Fail raises.
        const char* tmpdir = std::getenv("TMPDIR");
        folder_ = tmpdir && *tmpdir ? tmpdir : "/tmp";
        std::string pattern = folder_ + "/pitchap-cli-spool.XXXXXX";
        // mkstemp fills in the XXXXXX of the buffer in place, which is why it gets pattern.data()
        // and not a copy.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            Fail();
        // Nameless from the start: nothing is left behind.
        ::unlink(pattern.c_str());
        // If fdopen fails, the descriptor is still open and must be closed here, since no stream
        // owns it yet.
        file_ = ::fdopen(fd, "w+b");
        if (!file_) {
            ::close(fd);
            Fail();
        }
    }
    if (std::fwrite(&x, sizeof x, 1, file_) != 1)
        Fail();
}

void TDoubleSpool::ForEach(const std::function<void(double)>& visit) {
    for (double x : values_)
        visit(x);
    if (!file_)
        return;
    // The stream has been written to, so it must be flushed and positioned before it can be read.
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)
        Fail();
    // 4096 doubles per read, 32 KiB on the stack for 8-byte doubles.
    double block[4096];
    std::size_t n;
    while ((n = std::fread(block, sizeof block[0], std::size(block), file_)) > 0)
        for (std::size_t i = 0; i < n; ++i)
            visit(block[i]);
    // Seeking back to the end lets a later Add write after the values already stored, and lets
    // ForEach be called again.
    if (std::ferror(file_) || std::fseek(file_, 0, SEEK_END) != 0)
        Fail();
}

} // namespace pitchap::cli
