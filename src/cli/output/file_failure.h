// SPDX-License-Identifier: GPL-3.0-or-later
// A file that pitchap-cli could not write: its message names the file and
// the cause, as "<path>: <cause>", the path made safe to print. The cause is
// the window's message for the error ("Disk Full", "Access denied") where
// that says what happened, else what the operating system reported in
// words ("there is no folder d", "d is not a folder", "a pipe that no
// program reads from").
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace pitchap::cli {

class EFileFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs write, which writes the file at path; an input/output error that it
// raises comes out as an EFileFailure that names the file.
void NameFileOnFailure(const std::string& path, const std::function<void()>& write);

} // namespace pitchap::cli
