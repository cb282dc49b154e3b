// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/format_settings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <optional>
#include <string>

namespace pitchap {

namespace {

constexpr char kDefaultDecimalSeparator = '.';
constexpr char kDefaultThousandSeparator = ',';

// The code point of a UTF-8 text that holds exactly one well-formed
// character (no overlong forms, no surrogates); nothing otherwise.
std::optional<char32_t> SingleCodePoint(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t length;
    char32_t cp;
    if (lead < 0x80) {
        length = 1;
        cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (s.size() != length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < lowest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return cp;
}

// The ASCII character that stands for a non-ASCII separator symbol, or 0
// where none fits:
//   blank        U+00A0 no-break space, U+2000..U+200A (en/em quads and
//                spaces, three-, four-, six-per-em, figure, punctuation, thin,
//                hair space), U+202F narrow no-break space, U+205F medium
//                mathematical space, U+3000 ideographic space      -> ' '
//   apostrophe   U+2019, U+2018 single quotation marks, U+02BC modifier
//                letter apostrophe, U+00B4 acute accent, U+2032 prime,
//                U+066C Arabic thousands separator, U+FF07 fullwidth
//                apostrophe                                        -> '\''
//   comma        U+066B Arabic decimal separator, U+060C Arabic comma,
//                U+FF0C fullwidth comma, U+3001 ideographic comma  -> ','
//   point        U+00B7 middle dot, U+2024 one dot leader, U+FF0E fullwidth
//                full stop                                         -> '.'
char NearAscii(char32_t cp) {
    switch (cp) {
    case 0x00A0:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return ' ';
    case 0x2019:
    case 0x2018:
    case 0x02BC:
    case 0x00B4:
    case 0x2032:
    case 0x066C:
    case 0xFF07:
        return '\'';
    case 0x066B:
    case 0x060C:
    case 0xFF0C:
    case 0x3001:
        return ',';
    case 0x00B7:
    case 0x2024:
    case 0xFF0E:
        return '.';
    default:
        break;
    }
    if (cp >= 0x2000 && cp <= 0x200A)
        return ' ';
    return 0;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

std::optional<std::string> SymbolToUtf8(std::string_view symbol, const char* codeset) {
    if (IsAscii(symbol))
        return std::string(symbol);
    if (codeset == nullptr || *codeset == '\0')
        return std::nullopt;
    const std::string_view name(codeset);
    if (name == "UTF-8" || name == "utf-8" || name == "UTF8" || name == "utf8")
        return std::string(symbol);

    const iconv_t cd = iconv_open("UTF-8", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(symbol);
    std::string out(4 * in.size() + 8, '\0');
    char* in_ptr = in.data();
    std::size_t in_left = in.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    std::size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    if (done != static_cast<std::size_t>(-1)) // end any shift state
        done = iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || in_left != 0)
        return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

char ReduceSeparatorSymbol(std::string_view utf8_symbol, char fallback) {
    const auto cp = SingleCodePoint(utf8_symbol);
    if (!cp)
        return fallback; // empty, several characters or not UTF-8
    if (*cp < 0x80)
        return static_cast<char>(*cp);
    const char near = NearAscii(*cp);
    return near != 0 ? near : fallback;
}

TFormatSettings ReadFormatSettings() {
    TFormatSettings settings{kDefaultDecimalSeparator, kDefaultThousandSeparator};
    // The environment's locale (LC_ALL, LC_NUMERIC, LANG) without touching
    // the process locale.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0))
        return settings;

#if defined(__GLIBC__)
    // The symbols are written in the numeric category's own codeset.
    const char* codeset = nl_langinfo_l(_NL_NUMERIC_CODESET, numeric);
#else
    const char* codeset = "UTF-8";
#endif
    const auto reduce = [codeset](const char* symbol, char fallback) {
        if (symbol == nullptr)
            return fallback;
        const auto utf8 = SymbolToUtf8(symbol, codeset);
        return utf8 ? ReduceSeparatorSymbol(*utf8, fallback) : fallback;
    };
    settings.DecimalSeparator = reduce(nl_langinfo_l(RADIXCHAR, numeric), kDefaultDecimalSeparator);
    settings.ThousandSeparator = reduce(nl_langinfo_l(THOUSEP, numeric), kDefaultThousandSeparator);
    freelocale(numeric);
    return settings;
}

} // namespace pitchap
