// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/stored_designs.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace pitchap {

namespace {

// A control character becomes a blank in a name.
char Shown(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
}

// Whether a byte of UTF-8 text begins a character (is not a continuation
// byte); a byte that is no UTF-8 counts as a character of its own.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The name as one line without blanks at its ends, of at most NameMaxLength
// characters: a name from the settings may be of any length, and every list,
// table and legend that shows it takes time with its length.
std::string StoredName(std::string_view name) {
    std::size_t i = 0;
    while (i < name.size() && Shown(name[i]) == ' ')
        ++i;
    std::string line;
    for (std::size_t characters = 0; i < name.size(); ++i) {
        if (StartsCharacter(name[i]) && ++characters > TStoredDesigns::NameMaxLength)
            break;
        line += Shown(name[i]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string Text(double x) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

std::optional<double> Number(std::string_view text) {
    double x = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return x;
}

} // namespace

bool TStoredDesigns::Add(TStoredDesign design) {
    if (items_.size() >= Capacity)
        return false;
    design.name = StoredName(design.name);
    items_.push_back(std::move(design));
    return true;
}

void TStoredDesigns::Remove(std::size_t index) {
    if (index < items_.size())
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TStoredDesigns::Rename(std::size_t index, std::string_view name) {
    if (index < items_.size())
        items_[index].name = StoredName(name);
}

std::string StoredDesignsText(const TStoredDesigns& designs) {
    std::string text;
    for (const TStoredDesign& d : designs.Items()) {
        text += d.name;
        const TDesign& k = d.design;
        for (double x : {k.C1, k.C2, k.C3, k.C4, k.C5, k.mu, k.iv, k.nu})
            text += '\t' + Text(x);
        text += '\n';
    }
    return text;
}

TStoredDesigns ParseStoredDesigns(std::string_view text) {
    TStoredDesigns designs;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        std::vector<std::string_view> fields;
        for (;;) {
            const std::size_t tab = line.find('\t');
            fields.push_back(line.substr(0, tab));
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
        if (fields.size() != 9)
            continue;
        TStoredDesign d;
        d.name = StoredName(fields[0]);
        double values[8];
        bool numbers = true;
        // A design of infinite or NaN numbers flies no loop: every figure of
        // it would be none.
        for (std::size_t i = 0; i < 8 && numbers; ++i) {
            const auto x = Number(fields[i + 1]);
            numbers = x.has_value() && std::isfinite(*x);
            values[i] = x.value_or(0.0);
        }
        if (!numbers)
            continue;
        d.design = {{values[0], values[1], values[2], values[3], values[4]},
                    {values[5], values[6], values[7]}};
        designs.Add(std::move(d));
    }
    return designs;
}

} // namespace pitchap
