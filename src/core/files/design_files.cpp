// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/design_files.h"

#include "core/files/points_file.h"
#include "core/files/replace_file.h"
#include "core/model/errors.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace pitchap {
namespace {

// The file's bytes; nothing when there is no file; EInOutError when there is
// one that cannot be read.
std::optional<std::string> OldContent(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return std::nullopt;
    if (!std::filesystem::is_regular_file(status))
        throw EInOutError(5); // not a file that could be put back
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        throw EInOutError(5);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw EInOutError(5);
    return bytes;
}

} // namespace

void SaveDesignFiles(const std::string& folder, const TDesign& design, const TSampleArray& Teta,
                     const TFormatSettings& format) {
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    const std::string report = base + "123.txt";
    const std::string points = base + "456.txt";
    const std::optional<std::string> old_report = OldContent(report);
    WriteReportFile(report, design, format);
    try {
        WritePointsFile(points, Teta, format);
    } catch (...) {
        // Best effort: the error that ended the save is the one reported.
        try {
            if (old_report)
                ReplaceFile(report, *old_report);
            else
                std::remove(report.c_str());
        } catch (...) {
        }
        throw;
    }
}

} // namespace pitchap
