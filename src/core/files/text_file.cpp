// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/text_file.h"

#include "core/model/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace pitchap {

namespace {
constexpr int DiskFull = 101;
}

int InOutErrorCode(int errno_value) {
    switch (errno_value) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return 5;
    case EBADF:
        return 6;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    case EROFS:
        return 150; // write-protected medium
    case ENXIO:
    case ENODEV:
        return 152; // drive not ready
    case EIO:
        return 160; // write fault
    default:
        return errno_value;
    }
}

void RaiseInOutError(int errno_value) {
    throw EInOutError(InOutErrorCode(errno_value), errno_value);
}

TTextFile::TTextFile(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe waits until a program reads from it.
    do {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        RaiseInOutError(errno);
    // Once open, writing waits for the reader as usual, so a pipe gets everything.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        RaiseInOutError(error);
    }
    buffer_.reserve(BufferSize);
}

TTextFile::TTextFile(int descriptor) : fd_(descriptor) {
    buffer_.reserve(BufferSize);
}

TTextFile::TTextFile(TInMemory) : in_memory_(true) {}

TTextFile::~TTextFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TTextFile::Write(std::string_view text) {
    buffer_.append(text);
    if (!in_memory_ && buffer_.size() >= BufferSize)
        FlushBlock();
}

void TTextFile::FlushBlock() {
    const std::size_t count = buffer_.size();
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing is a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            // A block that reached the file only in part is taken back, so
            // the file ends after the last whole block.
            if (done > 0) {
                [[maybe_unused]] const int rc = ::ftruncate(fd_, written_);
            }
            buffer_.clear();
            RaiseInOutError(error);
        }
        done += static_cast<std::size_t>(n);
    }
    written_ += static_cast<long long>(count);
    buffer_.clear();
}

void TTextFile::Sync() {
    if (!buffer_.empty())
        FlushBlock();
    if (::fsync(fd_) != 0 && errno != EINVAL) // EINVAL: a file that cannot be synced
        RaiseInOutError(errno);
}

std::string TTextFile::TakeText() {
    return std::move(buffer_);
}

void TTextFile::Close() {
    if (in_memory_)
        return;
    if (!buffer_.empty())
        FlushBlock();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        RaiseInOutError(errno);
}

} // namespace pitchap
