// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/output_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace pitchap {

std::string OutputFolder() {
#ifdef _WIN32
    return "C:\\";
#else
    std::string folder;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = home;
    } else {
        // No $HOME: the home folder of the user's account.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir != nullptr) {
            folder = found->pw_dir;
        }
    }
    // Neither $HOME nor the account gave a folder, so the root is used.
    if (folder.empty())
        folder = "/";
    // Trailing slashes are trimmed, keeping a lone "/". For example "/home/u//" becomes "/home/u"
    // and then "/home/u/", so callers can append a file name directly.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.back() != '/')
        folder += '/';
    return folder;
#endif
}

std::string ReportFilePath() {
    return OutputFolder() + "123.txt";
}
std::string PointsFilePath() {
    return OutputFolder() + "456.txt";
}

} // namespace pitchap
