// SPDX-License-Identifier: GPL-3.0-or-later
// A file that pitchap-cli could not write: its message names the file, as
// "<path>: <message of the input/output error>", the path made safe to print.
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
