// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/file_failure.h"

#include "core/model/errors.h"
#include "core/text/safe_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace pitchap::cli {

namespace {

// The first folder on the way to path's folder that is missing (ENOENT) or
// that is no folder (ENOTDIR), as the path names it; nothing when each one
// is there (the file system changed since).
std::optional<std::string> FirstFolderThat(int errno_value, const std::string& path) {
    std::filesystem::path prefix;
    for (const std::filesystem::path& part : std::filesystem::path(path).parent_path()) {
        prefix /= part;
        struct stat info {};
        const bool exists = ::stat(prefix.c_str(), &info) == 0;
        if (errno_value == ENOENT ? !exists : exists && !S_ISDIR(info.st_mode))
            return prefix.string();
    }
    return std::nullopt;
}

bool IsPipe(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// What went wrong, in words: the cause the operating system reported where
// the window's message for the error code does not say it.
std::string Cause(const std::string& path, const EInOutError& error) {
    const int number = error.SystemError();
    switch (number) {
    case ENOENT:
        if (const auto folder = FirstFolderThat(ENOENT, path))
            return "there is no folder " + SafeText(*folder);
        break;
    case ENOTDIR:
        if (const auto folder = FirstFolderThat(ENOTDIR, path))
            return SafeText(*folder) + " is not a folder";
        break;
    case ENXIO:
        if (IsPipe(path))
            return "a pipe that no program reads from";
        break;
    case EISDIR:
        return "a folder, not a file";
    default:
        break;
    }
    // A code whose message says what happened keeps it; else the system's
    // own words.
    const std::string message = error.Message();
    if (number != 0 && (error.ErrorCode() == 3 || message.starts_with("Unknown Run-Time error")))
        return std::strerror(number);
    return message;
}

} // namespace

void NameFileOnFailure(const std::string& path, const std::function<void()>& write) {
    try {
        write();
    } catch (const EInOutError& error) {
        throw EFileFailure(SafeText(path) + ": " + Cause(path, error));
    }
}

} // namespace pitchap::cli
