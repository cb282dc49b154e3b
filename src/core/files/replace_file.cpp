// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/replace_file.h"

#include "core/files/unfinished_file_cleanup.h"
#include "core/files/write_stage_hook.h"
#include "core/model/errors.h"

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
    throw EInOutError(InOutErrorCode(errno_value));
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

// Writes straight into the regular file at path: what the writing leaves
// on a failure is what reached the file.
void WriteInPlace(const std::string& path, const std::function<void(TTextFile&)>& write) {
    TTextFile file(path);
    write(file);
    file.Close();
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
            WriteInPlace(target, write);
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
