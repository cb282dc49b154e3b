// Placeholder until the number text is written: shortest round-trip text.
#include "number_text.h"

#include "errors.h"

#include <charconv>

namespace pitchap {

// std::to_chars with no format or precision gives the shortest text that reads back as the same
// double, such as "0.1" for 0.1 rather than its full expansion, and 64 bytes hold any such text;
// each '.' then becomes the separator.
std::string FloatToStr(double value, const TFormatSettings& format) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == '.') c = format.DecimalSeparator;
    return s;
}
std::string FloatToStr(float value, const TFormatSettings& format) {
    return FloatToStr(static_cast<double>(value), format);
}
std::string FloatToStr(std::int64_t value, const TFormatSettings& format) {
    return FloatToStr(static_cast<double>(value), format);
}
// The whole text must be one number: a failed parse, or one that stops early (as on "1.5x"),
// throws EConvertError quoting the text.
double StrToFloat(std::string_view text, const TFormatSettings&) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw EConvertError("\"" + std::string(text) + "\" is an invalid float");
    return v;
}
} // namespace pitchap
