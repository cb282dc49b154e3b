// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/safe_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace pitchap {

namespace {

// One character as shown: the text as it is, or an escape (at most 10 bytes).
struct TShown {
    std::string_view raw;
    std::array<char, 10> escape{};
    std::size_t escape_size = 0;

    std::string_view View() const {
        return escape_size ? std::string_view(escape.data(), escape_size) : raw;
    }
    void Append(std::string_view text) {
        std::copy(text.begin(), text.end(),
                  escape.begin() + static_cast<std::ptrdiff_t>(escape_size));
        escape_size += text.size();
    }
    void AppendHex(std::uint32_t value, int digits) {
        constexpr char hex[] = "0123456789abcdef";
        for (int d = digits - 1; d >= 0; --d)
            escape[escape_size++] = hex[(value >> (4 * d)) & 0xF];
    }
};

void HexEscape(TShown& shown, unsigned char byte) {
    shown.Append("\\x");
    shown.AppendHex(byte, 2);
}

void ControlEscape(TShown& shown, unsigned char byte) {
    switch (byte) {
    case '\0':
        return shown.Append("\\0");
    case '\t':
        return shown.Append("\\t");
    case '\n':
        return shown.Append("\\n");
    case '\r':
        return shown.Append("\\r");
    case 0x1B:
        return shown.Append("\\e");
    default:
        return HexEscape(shown, byte);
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

// The code point of a well-formed UTF-8 sequence of the given length.
std::uint32_t CodePoint(std::string_view sequence, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(sequence[i]) & 0xFF; };
    std::uint32_t c = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (byte(i) & 0x3F);
    return c;
}

// Characters that take no place of their own yet change what is shown: the
// format characters (general category Cf: zero-width spaces and joiners,
// direction marks and embeddings, the byte-order mark, tags), and the line
// and paragraph separators, which some terminals and viewers break lines at.
struct TRange {
    std::uint32_t first, last;
};
constexpr TRange kInvisible[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool Invisible(std::uint32_t c) {
    const auto* after =
        std::upper_bound(std::begin(kInvisible), std::end(kInvisible), c,
                         [](std::uint32_t x, const TRange& r) { return x < r.first; });
    return after != std::begin(kInvisible) && c <= std::prev(after)->last;
}

// The first character of text (not empty) as shown, and the bytes it takes.
std::size_t NextShown(std::string_view text, TShown& shown) {
    shown = TShown{};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x20 || lead == 0x7F) {
        ControlEscape(shown, lead);
        return 1;
    }
    if (lead < 0x80) {
        shown.raw = text.substr(0, 1);
        return 1;
    }
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
        HexEscape(shown, lead);
        return 1;
    }
    const std::uint32_t c = CodePoint(text, length);
    if (c < 0xA0) {
        // U+0080 … U+009F: C1 controls, which some terminals obey.
        HexEscape(shown, lead);
        HexEscape(shown, static_cast<unsigned char>(text[1]));
    } else if (Invisible(c)) {
        shown.Append(c <= 0xFFFF ? "\\u" : "\\U");
        shown.AppendHex(c, c <= 0xFFFF ? 4 : 8);
    } else {
        shown.raw = text.substr(0, length);
    }
    return length;
}

} // namespace

std::string SafeText(std::string_view text) {
    // Two passes, so that the text is never held as one object per character:
    // the shown characters are counted, then written, the middle left out.
    TShown shown;
    std::size_t count = 0;
    for (std::string_view rest = text; !rest.empty(); ++count)
        rest.remove_prefix(NextShown(rest, shown));
    const std::size_t keep = SafeTextLength / 2;
    const bool shorten = count > SafeTextLength;
    std::string out;
    std::size_t i = 0;
    for (std::string_view rest = text; !rest.empty(); ++i) {
        rest.remove_prefix(NextShown(rest, shown));
        if (shorten && i == keep)
            out += "…";
        if (!shorten || i < keep || i >= count - keep)
            out += shown.View();
    }
    return out;
}

} // namespace pitchap
