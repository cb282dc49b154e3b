/*
 * ReduceSeparatorSymbol returns a one-character text's character, else fallback;
 * ReadFormatSettings returns defaults.
 */
#include "format_settings.h"

namespace pitchap {
TFormatSettings FormatSettings;
TFormatSettings ReadFormatSettings() { return {}; }
char ReduceSeparatorSymbol(std::string_view s, char fallback) {
    return s.size() == 1 ? s[0] : fallback;
}
} // namespace pitchap
