// SPDX-License-Identifier: GPL-3.0-or-later
// The text output of both files: UTF-8 without byte-order mark, CR LF after
// every line, created or emptied on opening, written in large blocks, every
// step checked. The first failure raises EInOutError. The files are written
// through ReplaceFile (replace_file.h), so a block size is seen by nobody.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pitchap {

class TTextFile {
public:
    static constexpr std::size_t BufferSize = 64 * 1024;

    // Opens the file for writing: created when missing, emptied when present.
    // A failed opening leaves an existing file as it was. Opening never
    // waits: a pipe that no program reads from fails at once (code 152).
    explicit TTextFile(const std::string& path);

    // Writes through a descriptor already open for writing, which the file
    // then owns.
    explicit TTextFile(int descriptor);

    // Keeps the whole text in memory, for TakeText; nothing can fail.
    struct TInMemory {};
    explicit TTextFile(TInMemory);

    // A file not closed after a failure is released here; what was still in
    // the buffer is dropped, so the file holds only the whole blocks written
    // before the failure.
    ~TTextFile();

    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    void Write(std::string_view text);
    void WriteLineEnd() { Write("\r\n"); }

    // Writes what is left in the buffer and has the file's data reach the
    // disk (a file that cannot be synced, such as a device, is left as it is).
    void Sync();

    // Writes what is left in the buffer and closes the file.
    void Close();

    // The text written into a file kept in memory, taken out of it.
    std::string TakeText();

private:
    void FlushBlock();

    int fd_ = -1;
    bool in_memory_ = false;
    std::string buffer_;
    long long written_ = 0; // bytes that reached the file, in whole blocks
};

// The input/output error code for an operating-system error number: 3 for a
// missing folder or a path too long, 4 for too many open files, 5 for access
// denied, 101 for a full disk, 150 for a read-only file system; any other
// number is kept (its message is "Unknown Run-Time error : <n>").
int InOutErrorCode(int errno_value);

// Raises the input/output error of an operating-system error number: its
// code, and the number as the cause.
[[noreturn]] void RaiseInOutError(int errno_value);

} // namespace pitchap
