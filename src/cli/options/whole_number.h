// SPDX-License-Identifier: GPL-3.0-or-later
// A whole-number argument or field: decimal digits only, the whole text.
#pragma once

#include <charconv>
#include <optional>
#include <string>

namespace pitchap::cli {

template <class Int> std::optional<Int> ReadWholeNumber(const std::string& text) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace pitchap::cli
