// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the windows: Russian, whatever the locale, unless English
// is chosen by the option "--language", by the environment variable
// PITCHAP_LANGUAGE or by the user's stored choice, in that order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pitchap {

enum class TInterfaceLanguage { Russian, English };

// "ru" and "en"; nothing else names a language.
std::optional<TInterfaceLanguage> LanguageFromCode(std::string_view code);
const char* LanguageCode(TInterfaceLanguage language);

// The option that chooses the language ("--language en" or
// "--language=en") is at argv[index]: how many arguments it takes (1 or 2),
// or 0 when argv[index] is not that option.
int LanguageOptionLength(int argc, const char* const* argv, int index);

// The language the arguments and the environment choose, if any (the last
// "--language" of the arguments decides). A wrong value, or the option
// without one, is a text for standard error that says what is accepted.
struct TLanguageRequest {
    std::optional<TInterfaceLanguage> language;
};
using TLanguageRequestOrError = std::variant<TLanguageRequest, std::string>;
TLanguageRequestOrError RequestedLanguage(int argc, const char* const* argv,
                                          const char* environment_value);

// The language of this run: the request if any, else the stored choice
// (language_setting.h), else Russian.
TInterfaceLanguage ChosenLanguage(const TLanguageRequest& request,
                                  std::optional<TInterfaceLanguage> stored);

} // namespace pitchap
