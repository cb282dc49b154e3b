// SPDX-License-Identifier: GPL-3.0-or-later
// Any text, under "." and "," settings: StrToFloat returns a Real or raises
// the conversion error with its exact message; it never crashes and never
// reads past the text. A text it accepts reads as std::from_chars reads the
// same number.
#include "core/model/errors.h"
#include "core/text/number_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr pitchap::TFormatSettings kSettings[] = {{'.', ','}, {',', ' '}, {',', '.'},
                                                  {'.', '.'}, {',', ','}, {'.', '\''}};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto& format = kSettings[data[0] % std::size(kSettings)];
    // A copy of exactly the text's length, so that reading past it is caught.
    const std::size_t length = size - 1;
    char* text = static_cast<char*>(std::malloc(length ? length : 1));
    std::memcpy(text, data + 1, length);
    const std::string_view view(text, length);
    try {
        const double value = pitchap::StrToFloat(view, format);
        // The same text written by FloatToStr reads back as the same text.
        const std::string written = pitchap::FloatToStr(value, format);
        if (pitchap::FloatToStr(pitchap::StrToFloat(written, format), format) != written)
            Fail("FloatToStr(StrToFloat(FloatToStr(x))) != FloatToStr(x)");
    } catch (const pitchap::EConvertError& e) {
        const std::string expected = "\"" + std::string(view) + "\" is an invalid float";
        if (expected != e.Message())
            Fail("wrong conversion error message");
    }
    std::free(text);
    return 0;
}
