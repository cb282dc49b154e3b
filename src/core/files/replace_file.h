// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file that the user named, whole or not at all: the content goes
// through the checked text writer (TTextFile) into a new file beside the
// target, and only once that file is complete and on the disk does it take
// the target's name. A failure at any step raises EInOutError, removes the
// new file and leaves the target as it was, an existing one untouched.
#pragma once

#include "core/files/text_file.h"

#include <functional>
#include <string>
#include <string_view>

namespace pitchap {

// Writes the file at path by calling write with the open writer; write may
// raise any error, which ends the writing as a failure does. An existing
// target that the user may not change (a read-only file) raises code 5, as
// opening it for writing would; a target that is a symbolic link has the
// file it points to replaced. The new file takes the permissions of the
// file it replaces (or the usual ones of a new file), and its owner and
// group where the process may give them. Writing past a file-size limit is
// a full disk (code 101). A target that is a device, a pipe or a socket is
// written to directly, never replaced; opening it never waits (a pipe
// without a reader fails at once). An existing file in a folder where no new
// file may be made is written in place: the content is made in memory first
// and room for it reserved on the disk, so that a full disk leaves the old
// content, and a signal waits until the file is whole. A signal that ends
// the process part-way (any whose action is to end it) leaves the target as
// it was and removes the new file. One file is written at a time: a call
// from another thread waits for the one under way.
void ReplaceFile(const std::string& path, const std::function<void(TTextFile&)>& write);

// The same for content already at hand: these bytes and nothing else.
void ReplaceFile(const std::string& path, std::string_view bytes);

} // namespace pitchap
