// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_objects/object_links.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace pitchap {

namespace connect_counters {
// Each counter counts the calls of one link operation; zero means the operation was never called.
std::int32_t I = 0;
std::int32_t J = 0;
std::int32_t K = 0;
std::int32_t L = 0;
std::int32_t M = 0;
std::int32_t N = 0;
std::int32_t O = 0;
std::int32_t P = 0;
} // namespace connect_counters

namespace {
// A function-local static exists on first use, whatever the order in which statics are
// initialized.
LinkWarningHandler& WarningHandler() {
    static LinkWarningHandler handler;
    return handler;
}
} // namespace

void SetLinkWarningHandler(LinkWarningHandler handler) {
    WarningHandler() = std::move(handler);
}

void ShowLinkWarning(std::string_view text) {
    // An empty handler counts as none, so the text falls through to standard error.
    if (const auto& handler = WarningHandler()) {
        handler(text);
        return;
    }
    // The precision in "%.*s" prints exactly size characters, since a string_view need not end in
    // a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

bool CountConnectCall(std::int32_t& counter, std::string_view warning) {
    if (counter < std::numeric_limits<std::int32_t>::max())
        ++counter;
    // Only the call that first brings the counter from 0 to 1 links.
    if (counter == 1)
        return true;
    ShowLinkWarning(warning);
    return false;
}

} // namespace pitchap
