// SPDX-License-Identifier: GPL-3.0-or-later
// A project file's bytes as a JSON document, each value with its key path
// at hand, for the project file's reader only (the core's other headers
// keep nlohmann out). Strict: a key given twice in an object, values nested
// more than ProjectJsonMaxNesting levels deep (they are walked recursively)
// and a number beyond the largest double are refused where they stand, with
// that path. Numbers read from their own text with std::from_chars, to the
// bits that text gives whatever the locale; an integer that does not fit 64
// bits is kept as a double.
#pragma once

#include "core/project/project_file.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace pitchap {

using TProjectJson = nlohmann::ordered_json;

inline constexpr std::size_t ProjectJsonMaxNesting = 64;

// "path.key" ("key" at the top level) and "path[index]".
std::string JsonMemberPath(const std::string& path, std::string_view key);
std::string JsonElementPath(const std::string& path, std::size_t index);

// The document, or why the bytes are none (NotJson, NotFinite).
std::variant<TProjectJson, TProjectReadError> ParseProjectJson(std::string_view bytes);

} // namespace pitchap
