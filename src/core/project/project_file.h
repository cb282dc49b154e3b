// SPDX-License-Identifier: GPL-3.0-or-later
// The project file (.pitchap): a JSON document, written so that it reads
// back to the same bits on any machine and diffs well under version control
// (2-space indentation, a fixed key order, one value per line, each double
// as the shortest text that reads back to it, always with '.'), and read
// strictly: anything that is not a project of a known version is refused
// with the key path and what was expected there, and nothing of it is used.
#pragma once

#include "core/project/project.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace pitchap {

inline constexpr const char* ProjectFormatName = "pitchap-project"; // the "format" key
inline constexpr int ProjectFormatVersion = 1;                      // the "version" key
inline constexpr const char* ProjectFileExtension = ".pitchap";
// A larger file is refused unread: ten stored designs and a full tuning
// result take a few kilobytes.
inline constexpr std::size_t ProjectFileMaxBytes = std::size_t{1} << 20;

// Why a file was refused.
enum class TProjectProblem {
    CannotRead,       // the file could not be opened or read (detail: the system's reason)
    TooLarge,         // over ProjectFileMaxBytes
    NotJson,          // not a JSON document (detail: where and why)
    NotProject,       // "format" is not "pitchap-project"
    UnknownVersion,   // "version" is not one this program reads (detail: the version)
    MissingKey,       // at path
    WrongType,        // at path: expected says what should be there
    NotFinite,        // a number at path that is not finite (or does not fit a double)
    OutOfRange,       // a value at path outside what is allowed (expected says what is)
    NameTooLong,      // a stored design's name longer than TStoredDesigns::NameMaxLength
    ControlCharacter, // a name holding control characters
    TooManyDesigns,   // more than TStoredDesigns::Capacity stored designs
};

struct TProjectReadError {
    TProjectProblem problem = TProjectProblem::NotJson;
    // The key path where the problem is, e.g. "stored_designs[3].mu";
    // empty for the file as a whole.
    std::string path;
    // What was expected there, in English words ("a number", "an integer
    // 0 … 7", "true or false", "at most 200 characters").
    std::string expected;
    // More about it: the system's reason, the parser's position, the version
    // found.
    std::string detail;
};

using TProjectRead = std::variant<TProject, TProjectReadError>;

// The project in a file's bytes. Numbers read to the bits their text gives
// whatever the locale; every number may be written as an integer ("10")
// where a double is kept; a key given twice in an object, or values nested
// more than 64 levels deep, are refused as NotJson.
TProjectRead ParseProject(std::string_view bytes);

// The project in the file at path: its size is checked before it is read,
// and anything but a regular file (a folder, a pipe, a device) is refused
// unread as CannotRead, without waiting.
TProjectRead ReadProjectFile(const std::string& path);

// The file's text of a project: the keys this program knows in a fixed
// order, then those it does not know (project.unknown_keys), each in the
// object where it stood, in their order and with their values. The unknown
// keys of an element of a list (a stored design, a regime's robustness) stay
// with the element at the same index only while it is the same one (a
// design of the same name, the same regime); otherwise they are dropped.
// Raises EConvertError, naming the key path, for a value that JSON cannot
// hold (a number that is not finite, a name that is not UTF-8) and for
// anything ParseProject would refuse (a name with control characters, more
// than ten stored designs, a regime out of range): what is written reads
// back.
std::string ProjectText(const TProject& project);

// Writes ProjectText(project) to path, whole or not at all (ReplaceFile);
// raises EInOutError as ReplaceFile does.
void WriteProjectFile(const std::string& path, const TProject& project);

// One line of English for pitchap-cli: "FILE: stored_designs[3].mu: expected
// a number" and the like.
std::string ProjectReadErrorText(const std::string& file, const TProjectReadError& e);

} // namespace pitchap
