// SPDX-License-Identifier: GPL-3.0-or-later
// Output files under real operating-system faults: each gives its
// input/output error code and message, and leaves the old file as it was,
// with no unfinished file beside it. The signals during a write are in
// unfinished_file_cleanup_test.cpp.
#include "core/files/points_file.h"
#include "core/files/replace_file.h"
#include "core/files/report_file.h"
#include "core/files/text_file.h"
#include "core/files/write_stage_hook.h"
#include "core/model/errors.h"
#include "core/model/sample_array.h"
#include "file_fault_support.h"
#include "reference_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pitchap {
namespace {

using namespace testing;

constexpr int kCannotDropPrivileges = 254;

// In a child that runs as an unprivileged user (root passes permission
// checks, so it first gives up its rights), the code of the write.
int CodeAsUnprivilegedUser(const std::function<void()>& write) {
    return InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return kCannotDropPrivileges;
        return CodeOf(write);
    });
}

TEST(InOutError, MessagesOfTheCodes) {
    const std::pair<int, const char*> rows[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "Access denied"},
        {6, "Invalid file handle"},
        {15, "Invalid drive specified"},
        {101, "Disk Full"},
        {150, "Unknown Run-Time error : 150"},
        {7, "Unknown Run-Time error : 007"},
        {1234, "Unknown Run-Time error : 1234"},
    };
    for (const auto& [code, message] : rows) {
        EXPECT_EQ(InOutErrorMessage(code), message);
        EXPECT_STREQ(EInOutError(code).what(), message);
    }
}

TEST(FileFaults, EachFaultCarriesTheSystemsCauseBesideItsCode) {
    // GIVEN targets that cannot be written for different reasons
    TempFolder folder;
    std::ofstream(folder.File("regular")) << "x";
    std::filesystem::create_directory(folder.path() / "folder");
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/full", folder.path() / "full");
    const struct {
        std::string path;
        int code, cause;
    } rows[] = {
        {folder.File("missing/456.txt"), 3, ENOENT},
        {folder.File("regular/456.txt"), 3, ENOTDIR},
        {folder.File("folder"), 5, EISDIR},
        {folder.File("pipe"), 152, ENXIO}, // no program reads from it
        {folder.File("full"), 101, ENOSPC},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // WHEN it is written
        try {
            WritePointsFile(row.path, Ramp(), kDot);
            ADD_FAILURE() << "written";
        } catch (const EInOutError& e) {
            // THEN the error has the window's code and message, and the cause besides
            EXPECT_EQ(e.ErrorCode(), row.code);
            EXPECT_EQ(e.Message(), InOutErrorMessage(row.code));
            EXPECT_EQ(e.SystemError(), row.cause);
        }
    }
    EXPECT_EQ(EInOutError(5).SystemError(), 0);
}

TEST(FileFaults, MissingFolderIsAnInvalidFilename) {
    TempFolder folder;
    EXPECT_EQ(CodeOf([&] { WritePointsFile(folder.File("missing/456.txt"), Ramp(), kDot); }), 3);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST(FileFaults, TargetThatIsAFolderIsAccessDenied) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "123.txt");
    EXPECT_EQ(CodeOf([&] { WriteReportFile(folder.File("123.txt"), {}, kDot); }), 5);
}

TEST(FileFaults, ReadOnlyFolderAndReadOnlyFileAreAccessDenied) {
    // GIVEN a folder the user may not write into, holding an old read-only file
    TempFolder folder;
    const auto locked = folder.path() / "locked";
    std::filesystem::create_directory(locked);
    std::ofstream((locked / "456.txt").string()) << "old content\r\n";
    std::filesystem::permissions(locked / "456.txt", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
    // AND an old file there that anyone may change
    std::ofstream((locked / "writable.txt").string()) << "old content\r\n";
    std::filesystem::permissions(locked / "writable.txt", std::filesystem::perms(0666));
    std::filesystem::permissions(locked, std::filesystem::perms(0555));
    // WHEN the report (new file) and the points file (old file) are written
    const int new_file =
        CodeAsUnprivilegedUser([&] { WriteReportFile((locked / "123.txt").string(), {}, kDot); });
    const int old_file = CodeAsUnprivilegedUser(
        [&] { WritePointsFile((locked / "456.txt").string(), Ramp(), kDot); });
    const int writable_file = CodeAsUnprivilegedUser(
        [&] { WriteReportFile((locked / "writable.txt").string(), {}, kDot); });
    if (new_file == kCannotDropPrivileges)
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    // THEN both fail with access denied and the old file is as it was
    EXPECT_EQ(new_file, 5);
    EXPECT_EQ(old_file, 5);
    EXPECT_FALSE(std::filesystem::exists(locked / "123.txt"));
    EXPECT_EQ(ReadFileBytes((locked / "456.txt").string()), "old content\r\n");
    // AND the file that may be changed is written in place, as no new file can be made
    EXPECT_EQ(writable_file, 0);
    EXPECT_TRUE(ReadFileBytes((locked / "writable.txt").string()).ends_with("Tnu = 0\r\n"));
}

TEST(FileFaults, FullDeviceIsDiskFull) {
    TempFolder folder;
    std::filesystem::create_symlink("/dev/full", folder.path() / "456.txt");
    EXPECT_EQ(CodeOf([&] { WritePointsFile(folder.File("456.txt"), Ramp(), kDot); }), 101);
    EXPECT_EQ(CodeOf([&] { WriteReportFile(folder.File("456.txt"), {}, kDot); }), 101);
}

TEST(FileFaults, PipeWithoutAReaderFailsAtOnce) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        TempFolder folder;
        ASSERT_EQ(::mkfifo(folder.File(writer.name).c_str(), 0600), 0);
        // A write that waited for a reader would be ended by the alarm.
        const int code = InChild([&] {
            ::alarm(10);
            return CodeOf([&] { writer.write(folder.File(writer.name)); });
        });
        EXPECT_EQ(code, 152);
        EXPECT_EQ(std::filesystem::status(folder.path() / writer.name).type(),
                  std::filesystem::file_type::fifo);
    }
}

// Sets the immutable attribute of a file for the scope, where the file system
// and the process's rights allow it.
class Immutable {
public:
    explicit Immutable(const std::string& path) : path_(path) { set_ = Change(true); }
    ~Immutable() {
        if (set_)
            Change(false);
    }
    bool Set() const { return set_; }

private:
    bool Change(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    std::string path_;
    bool set_ = false;
};

TEST(FileFaults, ImmutableFileIsAccessDeniedAndStaysAsItWas) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        TempFolder folder;
        const std::string path = folder.File(writer.name);
        std::ofstream(path) << "old content\r\n";
        Immutable immutable(path);
        if (!immutable.Set())
            GTEST_SKIP() << "cannot make a file immutable here";
        EXPECT_EQ(CodeOf([&] { writer.write(path); }), 5);
        EXPECT_EQ(ReadFileBytes(path), "old content\r\n");
        EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{writer.name});
    }
}

TEST(FileFaults, TooManyOpenFiles) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer runtime needs free descriptors of its own to check the error";
#endif
    TempFolder folder;
    const int code = InChild([&] {
        // Fill the descriptor table of a child with a small limit.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        while (::open("/dev/null", O_RDONLY) >= 0) {
        }
        return CodeOf([&] { WriteReportFile(folder.File("123.txt"), {}, kDot); });
    });
    EXPECT_EQ(code, 4);
}

// A file that the user names is replaced whole or not at all.

TEST(ReplaceFile, ReplacesTheOldFileWholeKeepingItsPermissions) {
    TempFolder folder;
    std::ofstream(folder.File("h.csv")) << std::string(5000, 'x');
    std::filesystem::permissions(folder.path() / "h.csv", std::filesystem::perms(0640));
    ReplaceFile(folder.File("h.csv"), "t,h\r\n");
    EXPECT_EQ(ReadFileBytes(folder.File("h.csv")), "t,h\r\n");
    EXPECT_EQ(std::filesystem::status(folder.path() / "h.csv").permissions(),
              std::filesystem::perms(0640));
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"h.csv"});
}

TEST(ReplaceFile, FailureWhileWritingLeavesTheOldFileAndNothingElse) {
    // GIVEN an old file, and no file at a second name
    TempFolder folder;
    std::ofstream(folder.File("old.csv")) << "old content\r\n";
    // WHEN a size limit stops each write after whole blocks have reached the disk
    for (const char* name : {"old.csv", "new.csv"}) {
        const int code = InChild([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return CodeOf([&] { ReplaceFile(folder.File(name), std::string(3000, 'y')); });
        });
        // THEN the write fails as a full disk
        EXPECT_EQ(code, 101) << name;
    }
    // AND an error of the content's own ends it the same way
    EXPECT_THROW(ReplaceFile(folder.File("old.csv"),
                             [](TTextFile& file) {
                                 file.Write(std::string(700, 'z'));
                                 throw EConvertError("\"x\" is an invalid float");
                             }),
                 EConvertError);
    // AND the old file is as it was, with no other file beside it
    EXPECT_EQ(ReadFileBytes(folder.File("old.csv")), "old content\r\n");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"old.csv"});
}

TEST(ReplaceFile, PlacesThatCannotBeWrittenGiveTheirCodes) {
    TempFolder folder;
    EXPECT_EQ(CodeOf([&] { ReplaceFile(folder.File("missing/h.csv"), "x"); }), 3);
    std::filesystem::create_directory(folder.path() / "h.csv");
    EXPECT_EQ(CodeOf([&] { ReplaceFile(folder.File("h.csv"), "x"); }), 5);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "h.csv"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "h.csv"));
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"h.csv"});
}

TEST(ReplaceFile, ReadOnlyFileAndReadOnlyFolderAreAccessDenied) {
    TempFolder folder;
    std::ofstream(folder.File("locked.csv")) << "old content\r\n";
    std::filesystem::permissions(folder.path() / "locked.csv", std::filesystem::perms(0444));
    const auto locked = folder.path() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms(0555));
    const int read_only_file =
        CodeAsUnprivilegedUser([&] { ReplaceFile(folder.File("locked.csv"), "new"); });
    const int read_only_folder =
        CodeAsUnprivilegedUser([&] { ReplaceFile((locked / "h.csv").string(), "new"); });
    if (read_only_file == kCannotDropPrivileges)
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    EXPECT_EQ(read_only_file, 5);
    EXPECT_EQ(read_only_folder, 5);
    EXPECT_EQ(ReadFileBytes(folder.File("locked.csv")), "old content\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

constexpr uid_t kUnprivilegedUser = 65534;

// Gives a file or folder to the unprivileged user that CodeAsUnprivilegedUser
// runs as, where the tests run as root (otherwise they run as that user).
void GiveToUnprivilegedUser(const std::filesystem::path& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kUnprivilegedUser, kUnprivilegedUser), 0);
    }
}

TEST(ReplaceFile, FileTheUserMayWriteButNotReadIsReplaced) {
    // GIVEN a folder of the user's, with a file of the user's that is write-only
    TempFolder folder;
    const auto own = folder.path() / "own";
    std::filesystem::create_directory(own);
    GiveToUnprivilegedUser(own);
    std::ofstream((own / "h.csv").string()) << "old content\r\n";
    GiveToUnprivilegedUser(own / "h.csv");
    std::filesystem::permissions(own / "h.csv", std::filesystem::perms(0200));
    // WHEN the user replaces it
    const int code =
        CodeAsUnprivilegedUser([&] { ReplaceFile((own / "h.csv").string(), "new\r\n"); });
    if (code == kCannotDropPrivileges)
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    // THEN it holds the new content, still write-only, alone
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::filesystem::status(own / "h.csv").permissions(), std::filesystem::perms(0200));
    EXPECT_EQ(Entries(own), std::vector<std::string>{"h.csv"});
    std::filesystem::permissions(own / "h.csv", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(ReadFileBytes((own / "h.csv").string()), "new\r\n");
}

TEST(ReplaceFile, FileWrittenInPlaceIsNeverLeftHalfWritten) {
    // GIVEN a folder that takes no new file, holding a file the user may change
    TempFolder folder;
    const auto locked = folder.path() / "locked";
    std::filesystem::create_directory(locked);
    const std::string path = (locked / "h.csv").string();
    std::ofstream(path) << "old content\r\n";
    std::filesystem::permissions(path, std::filesystem::perms(0666));
    std::filesystem::permissions(locked, std::filesystem::perms(0555));
    // WHEN a size limit leaves no room for the new content
    const int too_large = CodeAsUnprivilegedUser([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ReplaceFile(path, std::string(3000, 'y'));
    });
    if (too_large == kCannotDropPrivileges)
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    // THEN the write fails as a full disk before any of the old content changed
    EXPECT_EQ(too_large, 101);
    EXPECT_EQ(ReadFileBytes(path), "old content\r\n");
    EXPECT_EQ(Entries(locked), std::vector<std::string>{"h.csv"});
    // AND content that fits is written there, also when it is shorter than the old
    EXPECT_EQ(CodeAsUnprivilegedUser([&] { ReplaceFile(path, "new\r\n"); }), 0);
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
    // AND a signal that arrives as the new content begins to go in waits for its end
    const std::string large(3 * TTextFile::BufferSize, 'n');
    const int status = ChildStatus([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return kCannotDropPrivileges;
        DefaultSignalAction(SIGTERM);
        SendSignalAt(EWriteStage::SpaceReservedInPlace, SIGTERM);
        ReplaceFile(path, large);
        return 0;
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << Describe(status);
    EXPECT_EQ(ReadFileBytes(path), large);
    EXPECT_EQ(Entries(locked), std::vector<std::string>{"h.csv"});
}

TEST(ReplaceFile, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file to another user";
    // GIVEN a user's group-readable file
    TempFolder folder;
    const std::string path = folder.File("h.csv");
    std::ofstream(path) << "old";
    GiveToUnprivilegedUser(path);
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    // WHEN root replaces it
    ReplaceFile(path, "new");
    // THEN it is still the user's, with its mode
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kUnprivilegedUser);
    EXPECT_EQ(info.st_gid, kUnprivilegedUser);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // AND a user who may not give a file away replaces root's file in the user's folder as theirs
    const auto own = folder.path() / "own";
    std::filesystem::create_directory(own);
    GiveToUnprivilegedUser(own);
    std::ofstream((own / "root.csv").string()) << "old";
    std::filesystem::permissions(own / "root.csv", std::filesystem::perms(0666));
    EXPECT_EQ(CodeAsUnprivilegedUser([&] { ReplaceFile((own / "root.csv").string(), "new"); }), 0);
    ASSERT_EQ(::stat((own / "root.csv").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kUnprivilegedUser);
    EXPECT_EQ(ReadFileBytes((own / "root.csv").string()), "new");
}

TEST(ReplaceFile, FollowsSymbolicLinksAndNeverReplacesADevice) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "real");
    std::ofstream(folder.File("real/h.csv")) << "old";
    std::filesystem::create_symlink("real/h.csv", folder.path() / "link.csv");
    ReplaceFile(folder.File("link.csv"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.csv"));
    EXPECT_EQ(ReadFileBytes(folder.File("real/h.csv")), "new");
    EXPECT_EQ(Entries(folder.path() / "real"), std::vector<std::string>{"h.csv"});

    std::filesystem::create_symlink("/dev/full", folder.path() / "full.csv");
    EXPECT_EQ(CodeOf([&] { ReplaceFile(folder.File("full.csv"), std::string(600, 'x')); }), 101);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(FileFaults, ErrnoWithoutACodeOfItsOwnKeepsItsNumber) {
    EXPECT_EQ(InOutErrorCode(ENOENT), 3);
    EXPECT_EQ(InOutErrorCode(EROFS), 150);
    EXPECT_EQ(InOutErrorCode(EDQUOT), 101);
    EXPECT_EQ(InOutErrorCode(EOVERFLOW), EOVERFLOW);
}

} // namespace
} // namespace pitchap
