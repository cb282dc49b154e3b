// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/project_json_text.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>
#include <utility>

namespace pitchap {

std::string JsonDoubleText(double x) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    std::string text(buffer.data(), ec == std::errc() ? end : buffer.data());
    if (text == "-0")
        text = "-0.0";
    return text;
}

// 24 bytes hold the 20 digits of the largest 64-bit value and a sign.
std::string JsonIntegerText(std::int64_t x) {
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
}

std::string JsonIntegerText(std::uint64_t x) {
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
}

// The string is escaped byte by byte. A multibyte UTF-8 character has bytes of 0x80 and above, and
// these are copied unchanged.
std::string JsonStringText(std::string_view s) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(s.size() + 2);
    text += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            text += "\\\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\b':
            text += "\\b";
            break;
        case '\f':
            text += "\\f";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            if (u < 0x20 || u == 0x7f) {
                text += "\\u00";
                text += Hex[u >> 4];
                text += Hex[u & 0xf];
            } else {
                text += c;
            }
        }
    }
    text += '"';
    return text;
}

// Called before each key, value and opening. A value right after its key stays on the key's line,
// and at the top level nothing comes before it. Otherwise a comma ends the previous member, unless
// this is the level's first, and the member starts on a new line indented 2 spaces per open level.
// For example, a member of an object nested one deep gets 4 spaces.
void TJsonText::NewMember() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty())
        return;
    if (!levels_.back().empty)
        text_ += ',';
    levels_.back().empty = false;
    text_ += '\n';
    text_.append(2 * levels_.size(), ' ');
}

void TJsonText::Key(std::string_view key) {
    NewMember();
    text_ += JsonStringText(key);
    text_ += ": ";
    after_key_ = true;
}

void TJsonText::Value(std::string_view json) {
    NewMember();
    text_ += json;
}

void TJsonText::Open(char bracket) {
    NewMember();
    text_ += bracket;
    // The level starts out empty, so Close knows whether to break the line.
    levels_.push_back({bracket == '{' ? '}' : ']', true});
}

// A level must be open. An empty container closes on its opening line, as "{}" or "[]". A filled
// one closes on its own line at the parent's indentation.
void TJsonText::Close() {
    const TLevel level = levels_.back();
    levels_.pop_back();
    if (!level.empty) {
        text_ += '\n';
        text_.append(2 * levels_.size(), ' ');
    }
    text_ += level.close;
}

// The text is moved out, so a builder that has been taken is not used again.
std::string TJsonText::Take() {
    text_ += '\n';
    return std::move(text_);
}

} // namespace pitchap
