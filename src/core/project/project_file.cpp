// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/project_file.h"

#include "core/model/errors.h"

namespace pitchap {

// Placeholder until the JSON reader and writer are in: every file is refused.
TProjectRead ParseProject(std::string_view) {
    return TProjectReadError{TProjectProblem::NotJson, {}, {}, "not implemented"};
}

TProjectRead ReadProjectFile(const std::string&) {
    return TProjectReadError{TProjectProblem::CannotRead, {}, {}, "not implemented"};
}

std::string ProjectText(const TProject&) {
    throw EConvertError("not implemented");
}

void WriteProjectFile(const std::string&, const TProject&) {
    throw EConvertError("not implemented");
}

std::string ProjectReadErrorText(const std::string& file, const TProjectReadError& e) {
    return file + ": " + e.path + ": " + e.expected + e.detail;
}

} // namespace pitchap
