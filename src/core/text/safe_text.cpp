// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/safe_text.h"

#include <vector>

namespace pitchap {

namespace {

std::string HexEscape(unsigned char byte) {
    constexpr char digits[] = "0123456789abcdef";
    return {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

std::string ControlEscape(unsigned char byte) {
    switch (byte) {
    case '\0':
        return "\\0";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case 0x1B:
        return "\\e";
    default:
        return HexEscape(byte);
    }
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing beyond U+10FFFF
    } else
        return 0;
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string SafeText(std::string_view text) {
    // Each shown character: a printable character as it is, or an escape.
    std::vector<std::string> shown;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text[0]);
        std::size_t used = 1;
        if (lead < 0x20 || lead == 0x7F) {
            shown.push_back(ControlEscape(lead));
        } else if (lead < 0x80) {
            shown.emplace_back(1, text[0]);
        } else if (const std::size_t length = Utf8SequenceLength(text); length == 0) {
            shown.push_back(HexEscape(lead));
        } else if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            // U+0080 … U+009F: C1 controls, which some terminals obey.
            shown.push_back(HexEscape(lead) + HexEscape(static_cast<unsigned char>(text[1])));
            used = 2;
        } else {
            shown.emplace_back(text.substr(0, length));
            used = length;
        }
        text.remove_prefix(used);
    }
    const std::size_t keep = SafeTextLength / 2;
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.size() > SafeTextLength && i == keep) {
            out += "…";
            i = shown.size() - keep;
        }
        out += shown[i];
    }
    return out;
}

} // namespace pitchap
