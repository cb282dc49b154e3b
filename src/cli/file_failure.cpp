// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/file_failure.h"

#include "core/model/errors.h"
#include "core/text/safe_text.h"

namespace pitchap::cli {

// Only an EInOutError is rewritten with the path in front; any other exception from write passes
// through as it is.
void NameFileOnFailure(const std::string& path, const std::function<void()>& write) {
    try {
        write();
    } catch (const EInOutError& error) {
        throw EFileFailure(SafeText(path) + ": " + error.Message());
    }
}

} // namespace pitchap::cli
