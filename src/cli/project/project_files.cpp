// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/project/project_files.h"

#include "cli/output/file_failure.h"
#include "core/model/errors.h"
#include "core/project/project_file.h"
#include "core/text/safe_text.h"

#include <variant>

namespace pitchap::cli {

TProject ReadProjectOption(const std::string& path) {
    TProjectRead read = ReadProjectFile(path);
    if (const auto* error = std::get_if<TProjectReadError>(&read)) {
        // The path and the rest are made safe apart, so that a long path
        // shortened leaves the key path and what was expected whole.
        const std::string line = ProjectReadErrorText(path, *error);
        if (line.starts_with(path))
            throw EFileFailure(SafeText(path) + SafeText(line.substr(path.size())));
        throw EFileFailure(SafeText(line));
    }
    return std::get<TProject>(std::move(read));
}

void WriteProjectOption(const std::string& path, const TProject& project) {
    try {
        NameFileOnFailure(path, [&] { WriteProjectFile(path, project); });
    } catch (const EConvertError& e) {
        // A value that the file cannot hold (a number that is not finite).
        throw EFileFailure(SafeText(path) + ": " + SafeText(e.Message()));
    }
}

} // namespace pitchap::cli
