// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language/interface_language.h"

#include <string>

namespace pitchap {

namespace {

// The option appears either as two arguments or joined to its value with '='.
constexpr std::string_view LanguageOption = "--language";
constexpr std::string_view LanguageVariable = "PITCHAP_LANGUAGE";

// Error text for a value that names no language, saying whether it came from the option or the
// variable.
std::string Refusal(std::string_view where, std::string_view value) {
    return "pitchap: " + std::string(where) + " takes en (English) or ru (Russian), not \"" +
           std::string(value) + "\"\n";
}

} // namespace

// Matching is exact and case-sensitive: "EN" or "en-US" name nothing.
std::optional<TInterfaceLanguage> LanguageFromCode(std::string_view code) {
    if (code == "ru")
        return TInterfaceLanguage::Russian;
    if (code == "en")
        return TInterfaceLanguage::English;
    return std::nullopt;
}

const char* LanguageCode(TInterfaceLanguage language) {
    // Every value other than English gives "ru".
    return language == TInterfaceLanguage::English ? "en" : "ru";
}

int LanguageOptionLength(int argc, const char* const* argv, int index) {
    const std::string_view argument = argv[index];
    // Bare option: 2 when a value argument follows it, 1 when it is the last argument, which lets
    // the caller report the missing value.
    if (argument == LanguageOption)
        return index + 1 < argc ? 2 : 1;
    // The size check guards the index: "--language=" counts, with an empty value that is refused
    // later, while "--languages" is not the option.
    if (argument.starts_with(LanguageOption) && argument.size() > LanguageOption.size() &&
        argument[LanguageOption.size()] == '=')
        return 1;
    return 0;
}

TLanguageRequestOrError RequestedLanguage(int argc, const char* const* argv,
                                          const char* environment_value) {
    std::optional<std::string_view> option_value;
    // Every argument is scanned so that the last option wins; index 0 is the program's name.
    for (int i = 1; i < argc; ++i) {
        const int length = LanguageOptionLength(argc, argv, i);
        if (length == 0)
            continue;
        const std::string_view argument = argv[i];
        if (argument == LanguageOption) {
            if (length == 1)
                return "pitchap: " + std::string(LanguageOption) +
                       " needs a value: en (English) or ru (Russian)\n";
            // A length of 2 means that argv[i + 1] exists.
            option_value = argv[i + 1];
        } else {
            option_value = argument.substr(LanguageOption.size() + 1);
        }
        // Skips the value of the two-argument form, so it is not scanned again as an option.
        i += length - 1;
    }
    // The option outranks the environment even when its value is wrong: a bad option is an error,
    // not a fallback.
    if (option_value) {
        if (const auto language = LanguageFromCode(*option_value))
            return TLanguageRequest{language};
        return Refusal(LanguageOption, *option_value);
    }
    // An unset or empty variable is no request.
    if (environment_value != nullptr && *environment_value != '\0') {
        if (const auto language = LanguageFromCode(environment_value))
            return TLanguageRequest{language};
        return Refusal(LanguageVariable, environment_value);
    }
    // No request: the stored choice or the default decides in ChosenLanguage.
    return TLanguageRequest{};
}

TInterfaceLanguage ChosenLanguage(const TLanguageRequest& request,
                                  std::optional<TInterfaceLanguage> stored) {
    if (request.language)
        return *request.language;
    return stored.value_or(TInterfaceLanguage::Russian);
}

} // namespace pitchap
