// SPDX-License-Identifier: GPL-3.0-or-later
// Which language a run of the program uses: the option, then the
// environment variable, then the stored choice, else Russian; a value that
// names no language is refused with a text that says what is accepted.
#include "app/language/interface_language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pitchap {
namespace {

constexpr auto Ru = TInterfaceLanguage::Russian;
constexpr auto En = TInterfaceLanguage::English;

struct TCase {
    std::vector<const char*> arguments; // after the program's name
    const char* environment;            // PITCHAP_LANGUAGE, or null when unset
    std::optional<TInterfaceLanguage> stored;
    std::optional<TInterfaceLanguage> chosen; // nullopt: refused
    const char* refusal_names = "";           // what the refusal must name
};

TEST(InterfaceLanguage, PrecedenceAndRefusals) {
    const std::vector<TCase> cases = {
        {{}, nullptr, std::nullopt, Ru},
        {{}, "", std::nullopt, Ru},
        {{}, nullptr, En, En},
        {{}, "en", std::nullopt, En},
        {{}, "ru", En, Ru},
        {{"--language", "en"}, nullptr, std::nullopt, En},
        {{"--language=en"}, "ru", Ru, En},
        {{"--language", "ru"}, "en", En, Ru},
        {{"FILE.pitchap", "--language", "en", "--language", "ru"}, nullptr, std::nullopt, Ru},
        // The option decides, so a wrong environment does not matter then.
        {{"--language", "en"}, "de", std::nullopt, En},
        {{"--language", "de"}, nullptr, std::nullopt, std::nullopt, "--language"},
        {{"--language", "EN"}, nullptr, std::nullopt, std::nullopt, "\"EN\""},
        {{"--language="}, nullptr, std::nullopt, std::nullopt, "--language"},
        {{"--language"}, nullptr, std::nullopt, std::nullopt, "needs a value"},
        {{}, "english", En, std::nullopt, "PITCHAP_LANGUAGE"},
    };
    for (const TCase& c : cases) {
        std::vector<const char*> argv = {"pitchap"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(argument) + " ";
        SCOPED_TRACE("arguments: " + shown +
                     "environment: " + (c.environment ? c.environment : "(unset)"));
        const TLanguageRequestOrError request =
            RequestedLanguage(static_cast<int>(argv.size()), argv.data(), c.environment);
        if (!c.chosen) {
            const auto* refusal = std::get_if<std::string>(&request);
            ASSERT_NE(refusal, nullptr);
            EXPECT_NE(refusal->find(c.refusal_names), std::string::npos) << *refusal;
            EXPECT_NE(refusal->find("en (English) or ru (Russian)"), std::string::npos) << *refusal;
            continue;
        }
        const auto* accepted = std::get_if<TLanguageRequest>(&request);
        ASSERT_NE(accepted, nullptr) << std::get<std::string>(request);
        EXPECT_EQ(ChosenLanguage(*accepted, c.stored), *c.chosen);
    }
}

} // namespace
} // namespace pitchap
