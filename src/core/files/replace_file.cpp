// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/replace_file.h"

#include "core/files/unfinished_file_cleanup.h"
#include "core/files/write_stage_hook.h"
#include "core/model/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace pitchap {

namespace {

[[noreturn]] void RaiseFromErrno(int errno_value) {
    RaiseInOutError(errno_value);
}

// The file that writing to path would change: a symbolic link is followed
// to its target (also a dangling one, which then gets created).
std::string ResolvedTarget(const std::string& path) {
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
            return target.string();
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error)
            RaiseFromErrno(error.value());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    RaiseFromErrno(ELOOP);
}

// Permissions of a new file: everything the process's umask allows.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Removes the unfinished new file when the writing does not complete.
class TNewFile {
public:
    explicit TNewFile(std::string path) : path_(std::move(path)) {}
    ~TNewFile() {
        if (!kept_)
            ::unlink(path_.c_str());
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    const std::string& Path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

// A descriptor closed at the end of its scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes it, raising what closing reports.
    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            RaiseFromErrno(errno);
    }

private:
    int fd_;
};

// Writes straight into the device or pipe at path: what the writing leaves
// on a failure is what reached it.
void WriteToDevice(const std::string& path, const std::function<void(TTextFile&)>& write) {
    TTextFile file(path);
    write(file);
    file.Close();
}

// Gives the new file the owner and group of the file it replaces, as far as
// the process may: a group of its own when it may not give the file away,
// neither when it may not change the group either.
void KeepOwner(int fd, const struct stat& old_info) {
    if (old_info.st_uid == ::geteuid() && old_info.st_gid == ::getegid())
        return;
    if (::fchown(fd, old_info.st_uid, old_info.st_gid) != 0) {
        [[maybe_unused]] const int rc = ::fchown(fd, static_cast<uid_t>(-1), old_info.st_gid);
    }
}

// Room on the disk for size bytes of the file from its start, keeping what
// it holds. A file system that reserves no room gets the part past the old
// end written with zeros instead. Returns 0 or the error number.
int ReserveSpace(int fd, off_t old_size, off_t size) {
#ifdef __linux__
    if (::fallocate(fd, 0, 0, size) == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    static const char zeros[4096] = {};
    for (off_t at = old_size; at < size;) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<off_t>(size - at, sizeof zeros));
        const ssize_t n = ::pwrite(fd, zeros, count, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        at += n;
    }
    return 0;
#else
    (void)old_size;
    return ::posix_fallocate(fd, 0, size);
#endif
}

// Writes the file at path, a regular file, in place: the content is made
// first, then room for it reserved on the disk, so that a full disk or a
// file-size limit fails before the old content changes. Signals are held
// back from then until the file is whole and on the disk.
void WriteInPlace(const std::string& path, const std::function<void(TTextFile&)>& write,
                  TUnfinishedFileCleanup& cleanup) {
    std::string text;
    {
        TTextFile memory{TTextFile::TInMemory{}};
        write(memory);
        text = memory.TakeText();
    }
    const off_t size = static_cast<off_t>(text.size());
    int opened;
    do {
        opened = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0)
        RaiseFromErrno(errno);
    TDescriptor fd(opened);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        RaiseFromErrno(errno);

    cleanup.Hold();
    if (size > 0) {
        if (const int error = ReserveSpace(fd.Get(), info.st_size, size); error != 0) {
            // Room reserved in part is given back; the old content is whole.
            if (size > info.st_size) {
                [[maybe_unused]] const int rc = ::ftruncate(fd.Get(), info.st_size);
            }
            RaiseFromErrno(error);
        }
    }
    ReachWriteStage(EWriteStage::SpaceReservedInPlace);
    for (off_t at = 0; at < size;) {
        const ssize_t n =
            ::pwrite(fd.Get(), text.data() + at, static_cast<std::size_t>(size - at), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            RaiseFromErrno(n < 0 ? errno : ENOSPC);
        at += n;
    }
    if (size < info.st_size && ::ftruncate(fd.Get(), size) != 0)
        RaiseFromErrno(errno);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        RaiseFromErrno(errno);
    fd.Close();
    cleanup.Release();
}

} // namespace

void ReplaceFile(const std::string& path, const std::function<void(TTextFile&)>& write) {
    // One file at a time: the clean-up on a signal knows one name.
    static std::mutex one_at_a_time;
    const std::lock_guard<std::mutex> lock(one_at_a_time);

    const std::string target = ResolvedTarget(path);

    mode_t mode = NewFileMode();
    struct stat old_info {};
    const bool exists = ::stat(target.c_str(), &old_info) == 0;
    if (exists) {
        if (S_ISDIR(old_info.st_mode))
            RaiseFromErrno(EISDIR);
        // A device or a pipe is written to as it is: there is no file to
        // leave half-written, and it must not be replaced by one.
        if (!S_ISREG(old_info.st_mode)) {
            WriteToDevice(target, write);
            return;
        }
        // A file the user may not change stays as it is.
        if (::access(target.c_str(), W_OK) != 0)
            RaiseFromErrno(errno == EROFS ? EROFS : EACCES);
        mode = old_info.st_mode & 07777;
    }

    // The new file beside the target, hidden, under a name no other file has.
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    // Cut so that the new file's name stays within the file system's limit
    // even where the target's name comes close to it.
    const std::string name =
        (slash == std::string::npos ? target : target.substr(slash + 1)).substr(0, 200);
    std::string pattern = folder + "." + name + ".XXXXXX";

    // From before the new file exists until the clean-up knows its name, a
    // signal waits; then it removes the file before ending the process.
    TUnfinishedFileCleanup cleanup;
    cleanup.Hold();
    int created;
    do {
        created = ::mkstemp(pattern.data());
    } while (created < 0 && errno == EINTR);
    if (created < 0) {
        const int error = errno;
        cleanup.Release();
        // A folder that takes no new file may still hold a file the user may
        // change: that file is written in place, as it could be before.
        if ((error == EACCES || error == EPERM) && exists) {
            WriteInPlace(target, write, cleanup);
            return;
        }
        RaiseFromErrno(error == EEXIST ? EACCES : error);
    }
    ReachWriteStage(EWriteStage::NewFileCreated);
    cleanup.RemoveOnSignal(pattern);
    TNewFile new_file(pattern);
    TTextFile file(created);

    if (exists)
        KeepOwner(created, old_info);
    // After the owner: a change of owner may clear the set-user-ID bits.
    if (::fchmod(created, mode) != 0)
        RaiseFromErrno(errno);
    write(file);
    // Synced through the descriptor it was written by: a file the user may
    // write but not read is replaced too.
    file.Sync();
    file.Close();
    if (::rename(new_file.Path().c_str(), target.c_str()) != 0)
        RaiseFromErrno(errno);
    new_file.Keep();
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    ReplaceFile(path, [bytes](TTextFile& file) { file.Write(bytes); });
}

} // namespace pitchap
