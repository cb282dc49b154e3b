// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tuning/stored_designs.h"

#include <charconv>
#include <optional>

namespace pitchap {

namespace {

std::string OneLine(std::string_view name) {
    std::string line;
    for (char c : name)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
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
    design.name = OneLine(design.name);
    items_.push_back(std::move(design));
    return true;
}

void TStoredDesigns::Remove(std::size_t index) {
    if (index < items_.size())
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TStoredDesigns::Rename(std::size_t index, std::string_view name) {
    if (index < items_.size())
        items_[index].name = OneLine(name);
}

std::string StoredDesignsText(const TStoredDesigns& designs) {
    std::string text;
    for (const TStoredDesign& d : designs.Items()) {
        text += d.name;
        for (double x : {d.C[0], d.C[1], d.C[2], d.C[3], d.C[4], d.mu, d.iv, d.nu})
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
        d.name = std::string(fields[0]);
        double values[8];
        bool numbers = true;
        for (std::size_t i = 0; i < 8 && numbers; ++i) {
            const auto x = Number(fields[i + 1]);
            numbers = x.has_value();
            values[i] = x.value_or(0.0);
        }
        if (!numbers)
            continue;
        for (int k = 0; k < 5; ++k)
            d.C[k] = values[k];
        d.mu = values[5], d.iv = values[6], d.nu = values[7];
        designs.Add(std::move(d));
    }
    return designs;
}

} // namespace pitchap
