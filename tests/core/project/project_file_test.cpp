// SPDX-License-Identifier: GPL-3.0-or-later
// The project file: every field read back to the bit, the text's shape, and
// each refusal with its key path.
#include "core/project/project_file.h"

#include "core/model/errors.h"
#include "core/tuning/requirement_table.h"
#include "files/file_fault_support.h"
#include "reference_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace pitchap {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

#define EXPECT_SAME_BITS(a, b) EXPECT_EQ(Bits(a), Bits(b)) << (a) << " vs " << (b)

void ExpectSameOptional(const std::optional<double>& a, const std::optional<double>& b) {
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) {
        EXPECT_SAME_BITS(*a, *b);
    }
}

void ExpectSameRobustness(const std::vector<TRegimeRobustness>& a,
                          const std::vector<TRegimeRobustness>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const TRegimeRobustness& r = a[i];
        const TRegimeRobustness& s = b[i];
        EXPECT_EQ(r.regime, s.regime);
        EXPECT_EQ(r.samples, s.samples);
        EXPECT_EQ(r.meeting, s.meeting);
        EXPECT_SAME_BITS(r.share_percent, s.share_percent);
        EXPECT_EQ(r.errors, s.errors);
        ExpectSameOptional(r.worst_overshoot_percent, s.worst_overshoot_percent);
        ExpectSameOptional(r.worst_settling_5_s, s.worst_settling_5_s);
        EXPECT_EQ(r.missed, s.missed);
    }
}

void ExpectSameSets(const std::vector<TProjectScheduledSet>& a,
                    const std::vector<TProjectScheduledSet>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].regime, b[i].regime);
        EXPECT_SAME_BITS(a[i].ratios.mu, b[i].ratios.mu);
        EXPECT_SAME_BITS(a[i].ratios.iv, b[i].ratios.iv);
        EXPECT_SAME_BITS(a[i].ratios.nu, b[i].ratios.nu);
        EXPECT_EQ(a[i].meets, b[i].meets);
        ExpectSameOptional(a[i].settling_5_s, b[i].settling_5_s);
        ExpectSameOptional(a[i].tuning_share_percent, b[i].tuning_share_percent);
        EXPECT_SAME_BITS(a[i].fresh_share_percent, b[i].fresh_share_percent);
    }
}

void ExpectSameProject(const TProject& a, const TProject& b) {
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        EXPECT_SAME_BITS(a.coefficients[i], b.coefficients[i]);
    EXPECT_EQ(a.regime, b.regime);
    EXPECT_SAME_BITS(a.ratios.mu, b.ratios.mu);
    EXPECT_SAME_BITS(a.ratios.iv, b.ratios.iv);
    EXPECT_SAME_BITS(a.ratios.nu, b.ratios.nu);
    EXPECT_EQ(a.set_by_hand, b.set_by_hand);
    ASSERT_EQ(a.tuned_coefficients.has_value(), b.tuned_coefficients.has_value());
    if (a.tuned_coefficients) {
        for (std::size_t i = 0; i < TCoefficients::Count; ++i)
            EXPECT_SAME_BITS((*a.tuned_coefficients)[i], (*b.tuned_coefficients)[i]);
    }
    for (const TRequirementInfo& info : RequirementTable)
        EXPECT_SAME_BITS(a.requirements.*info.limit, b.requirements.*info.limit);
    ASSERT_EQ(a.stored_designs.size(), b.stored_designs.size());
    for (std::size_t i = 0; i < a.stored_designs.size(); ++i) {
        const TDesign& x = a.stored_designs[i].design;
        const TDesign& y = b.stored_designs[i].design;
        EXPECT_EQ(a.stored_designs[i].name, b.stored_designs[i].name);
        for (std::size_t k = 0; k < TCoefficients::Count; ++k)
            EXPECT_SAME_BITS(x[k], y[k]);
        EXPECT_SAME_BITS(x.mu, y.mu);
        EXPECT_SAME_BITS(x.iv, y.iv);
        EXPECT_SAME_BITS(x.nu, y.nu);
    }
    EXPECT_EQ(a.regime_tuning.regimes, b.regime_tuning.regimes);
    ASSERT_EQ(a.regime_tuning.result.has_value(), b.regime_tuning.result.has_value());
    if (a.regime_tuning.result) {
        const TProjectRegimeTuningResult& x = *a.regime_tuning.result;
        const TProjectRegimeTuningResult& y = *b.regime_tuning.result;
        EXPECT_SAME_BITS(x.ratios.mu, y.ratios.mu);
        EXPECT_SAME_BITS(x.ratios.iv, y.ratios.iv);
        EXPECT_SAME_BITS(x.ratios.nu, y.ratios.nu);
        EXPECT_EQ(x.meets, y.meets);
        ExpectSameOptional(x.worst_settling_5_s, y.worst_settling_5_s);
        ASSERT_EQ(x.robustness_settings.has_value(), y.robustness_settings.has_value());
        if (x.robustness_settings) {
            EXPECT_SAME_BITS(x.robustness_settings->spread_percent,
                             y.robustness_settings->spread_percent);
            EXPECT_EQ(x.robustness_settings->samples_per_regime,
                      y.robustness_settings->samples_per_regime);
            EXPECT_EQ(x.robustness_settings->seed, y.robustness_settings->seed);
        }
        ExpectSameRobustness(x.robustness, y.robustness);
        ExpectSameRobustness(x.tuning_robustness, y.tuning_robustness);
    }
    const TProjectTuningChoice& c = a.regime_tuning.choice;
    const TProjectTuningChoice& d = b.regime_tuning.choice;
    EXPECT_EQ(c.robust, d.robust);
    EXPECT_EQ(c.per_regime, d.per_regime);
    EXPECT_SAME_BITS(c.spread_percent, d.spread_percent);
    EXPECT_EQ(c.samples_per_regime, d.samples_per_regime);
    EXPECT_EQ(c.seed, d.seed);
    EXPECT_EQ(c.check_seed, d.check_seed);
    EXPECT_EQ(c.check_samples_per_regime, d.check_samples_per_regime);
    EXPECT_SAME_BITS(c.required_share_percent, d.required_share_percent);
    ExpectSameSets(a.regime_tuning.schedule, b.regime_tuning.schedule);
    ExpectSameSets(a.regime_tuning.closed_form, b.regime_tuning.closed_form);
    EXPECT_SAME_BITS(a.monte_carlo.spread_percent, b.monte_carlo.spread_percent);
    EXPECT_EQ(a.monte_carlo.samples, b.monte_carlo.samples);
    EXPECT_EQ(a.monte_carlo.seed, b.monte_carlo.seed);
}

TProject Parsed(std::string_view text) {
    TProjectRead read = ParseProject(text);
    if (const auto* e = std::get_if<TProjectReadError>(&read))
        ADD_FAILURE() << ProjectReadErrorText("text", *e);
    return std::holds_alternative<TProject>(read) ? std::get<TProject>(read) : TProject{};
}

TProjectReadError Refused(std::string_view text) {
    TProjectRead read = ParseProject(text);
    if (std::holds_alternative<TProject>(read)) {
        ADD_FAILURE() << "read";
        return {};
    }
    return std::get<TProjectReadError>(read);
}

// Every field set, and doubles at the edges of what a double holds.
TProject FullProject() {
    TProject p;
    p.coefficients = {0.1, 1e-300, 5e-324, -0.0, 1.7976931348623157e308};
    p.regime = 7;
    p.ratios = {-2.2250738585072014e-308, 1.0 / 3.0, 123456789012345680000.0, 0};
    p.set_by_hand = {true, false, true};
    p.tuned_coefficients = TCoefficients{-0.1, 2.5e-7, 1e300, 4.9e-324, -3.75};
    p.requirements.overshoot_percent_max = 12.5;
    p.requirements.settling_time_5_s_max = 1e22;
    p.requirements.damping_ratio_min = 0.7071067811865476;
    p.requirements.phase_margin_deg_min = -0.0;
    p.requirements.gain_margin_db_min = 4.9e-324;
    p.requirements.delay_margin_s_min = 0.30000000000000004;
    p.requirements.sensitivity_peak_max = 1.5;
    p.requirements.peak_command_max = 9007199254740993.0;
    const char* names[] = {"Крейсерский \"быстрый\"",
                           "back\\slash",
                           "",
                           "x/y",
                           "日本語 😀",
                           "  blanks  ",
                           "a",
                           "b",
                           "c",
                           "последний"};
    for (int i = 0; i < 10; ++i)
        p.stored_designs.push_back(
            {names[i], TDesign{-1.0 * i, 0.1 * i, 1e-5 * i, i + 0.5, 1e10 * i, 0.25 * i, -3.0 * i,
                               std::ldexp(1.0, -1070 + i)}});
    p.regime_tuning.regimes = {7, 0, 3};
    TProjectRegimeTuningResult result;
    result.ratios = {1.1, 2.2, 3.3, 0};
    result.meets = true;
    result.worst_settling_5_s = 11.25;
    result.robustness_settings = TRegimeRobustnessSettings{12.5, 1000, 18446744073709551615u, 4};
    result.robustness = {{7, 1000, 999, 99.9, 1, 5.5, std::nullopt, {0, 1, 0, 0, 0, 0, 0, 0}},
                         {0, 1000, 0, 0, 1000, std::nullopt, std::nullopt, {}},
                         {3, 1000, 1000, 100, 0, 1e-320, 14.75, {}}};
    result.robustness[1].missed.fill(1000);
    result.tuning_robustness = {{7, 200, 190, 95, 0, 9.5, 12.25, {7, 0, 3, 0, 0, 2, 0, 1}},
                                {0, 200, 200, 100, 0, 4.5, 6.5, {}},
                                {3, 200, 1, 0.5, 199, 1e300, std::nullopt, {199, 199}}};
    p.regime_tuning.result = result;
    p.regime_tuning.choice = {true, true, 12.5, 200, 7, 18446744073709551615u, 3, 99.5};
    p.regime_tuning.schedule = {{7, {0.1, 2.5e-7, 1e300, 0}, true, 2.5, 100, 96.5},
                                {0, {-1, 0, 3, 0}, false, std::nullopt, std::nullopt, 0},
                                {3, {1.0 / 3.0, 4, 5, 0}, false, 1e-320, 0, 100}};
    p.regime_tuning.closed_form = {{3, {1, 2, 3, 0}, false, 12.75, 50, 49.9}};
    p.monte_carlo = {33.3, 123456, 0};
    return p;
}

TEST(ProjectFile, EveryFieldReadsBackToTheBit) {
    const TProject p = FullProject();
    const std::string text = ProjectText(p);
    const TProject q = Parsed(text);
    ExpectSameProject(p, q);
    EXPECT_EQ(q.unknown_keys, nullptr);
    // Writing what was read gives the same text.
    EXPECT_EQ(ProjectText(q), text);

    // And the absent parts stay absent.
    TProject none = p;
    none.regime.reset();
    none.stored_designs.clear();
    none.regime_tuning.result->worst_settling_5_s.reset();
    none.regime_tuning.result->robustness_settings.reset();
    none.regime_tuning.result->robustness.clear();
    none.regime_tuning.result->tuning_robustness.clear();
    none.regime_tuning.choice.check_seed.reset();
    none.regime_tuning.schedule.clear();
    none.regime_tuning.closed_form.clear();
    ExpectSameProject(none, Parsed(ProjectText(none)));
    none.regime_tuning.result.reset();
    ExpectSameProject(none, Parsed(ProjectText(none)));
}

TEST(ProjectFile, RandomDoublesReadBackToTheBit) {
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int> kind(0, 3);
    auto next = [&] {
        for (;;) {
            std::uint64_t bits = random();
            switch (kind(random)) {
            case 0:
                bits &= 0x800FFFFFFFFFFFFFu;
                break; // subnormal
            case 1:
                bits |= 0x7FE0000000000000u;
                break; // near the largest
            default:
                break;
            }
            const double x = std::bit_cast<double>(bits);
            if (std::isfinite(x))
                return x;
        }
    };
    for (int round = 0; round < 300; ++round) {
        TProject p;
        for (std::size_t i = 0; i < TCoefficients::Count; ++i)
            p.coefficients[i] = next();
        p.ratios = {next(), next(), next(), 0};
        for (int d = 0; d < 10; ++d) {
            TDesign design{next(), next(), next(), next(), next(), next(), next(), next()};
            p.stored_designs.push_back({"d", design});
        }
        ExpectSameProject(p, Parsed(ProjectText(p)));
        if (::testing::Test::HasFailure())
            break;
    }
}

TProject SmallProject() {
    TProject p;
    p.coefficients = {-1.5, 0.1, 2, 3e-5, 4.25};
    p.regime = 3;
    p.ratios = {1.25, -0.5, 0.125, 0};
    p.set_by_hand = {false, true, false};
    p.stored_designs.push_back({"A", TDesign{1, 2, 3, 4, 5, 7.5, 8.5, 9.5}});
    p.regime_tuning.regimes = {1, 3};
    p.regime_tuning.choice.spread_percent = 12.5;
    p.regime_tuning.choice.seed = 5;
    return p;
}

const std::string SmallText = R"({
  "format": "pitchap-project",
  "version": 1,
  "coefficients": {
    "C1": -1.5,
    "C2": 0.1,
    "C3": 2,
    "C4": 3e-05,
    "C5": 4.25
  },
  "regime": 3,
  "ratios": {
    "mu": {
      "value": 1.25,
      "set_by_hand": false
    },
    "iv": {
      "value": -0.5,
      "set_by_hand": true
    },
    "nu": {
      "value": 0.125,
      "set_by_hand": false
    }
  },
  "tuned_coefficients": null,
  "requirements": {
    "overshoot_percent_max": 10,
    "settling_time_5_s_max": 15,
    "damping_ratio_min": 0.5,
    "phase_margin_deg_min": 45,
    "gain_margin_db_min": 6,
    "delay_margin_s_min": 0.1,
    "sensitivity_peak_max": 2,
    "peak_command_max": 10.4
  },
  "stored_designs": [
    {
      "name": "A",
      "C1": 1,
      "C2": 2,
      "C3": 3,
      "C4": 4,
      "C5": 5,
      "mu": 7.5,
      "iv": 8.5,
      "nu": 9.5
    }
  ],
  "regime_tuning": {
    "regimes": [1, 3],
    "choice": {
      "robust": false,
      "per_regime": false,
      "spread_percent": 12.5,
      "samples_per_regime": 200,
      "seed": 5,
      "check_seed": null,
      "check_samples_per_regime": 1000,
      "required_share_percent": 95
    },
    "result": null,
    "schedule": [],
    "closed_form": []
  },
  "monte_carlo": {
    "spread_percent": 20,
    "samples": 10000,
    "seed": 1
  }
}
)";

TEST(ProjectFile, TextHasItsFixedShape) {
    EXPECT_EQ(ProjectText(SmallProject()), SmallText);
    ExpectSameProject(SmallProject(), Parsed(SmallText));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(ProjectFile, ChangingOneRatioChangesOneLine) {
    TProject p = FullProject();
    const std::vector<std::string> before = Lines(ProjectText(p));
    for (double TGearRatios::*ratio : {&TGearRatios::mu, &TGearRatios::iv, &TGearRatios::nu}) {
        TProject q = p;
        q.ratios.*ratio = 0.987654321;
        const std::vector<std::string> after = Lines(ProjectText(q));
        ASSERT_EQ(after.size(), before.size());
        int changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i)
            changed += after[i] != before[i];
        EXPECT_EQ(changed, 1);
    }
}

TEST(ProjectFile, NumbersReadTheSameUnderACommaLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const bool comma = std::string(std::localeconv()->decimal_point) == ",";
    const std::string text = ProjectText(FullProject());
    const TProjectRead read = ParseProject(text);
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(comma);
    ASSERT_TRUE(std::holds_alternative<TProject>(read));
    ExpectSameProject(FullProject(), std::get<TProject>(read));
    EXPECT_EQ(text, ProjectText(FullProject()));
}

struct TRefusalCase {
    const char* what;
    std::string from; // in SmallText
    std::string to;
    TProjectProblem problem;
    std::string path;
};

std::string Repeated(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

const std::string RobustnessResult = R"("result": {
      "mu": 1, "iv": 2, "nu": 3, "meets": false, "worst_settling_5_s": null,
      "robustness": {"spread_percent": 20, "samples_per_regime": 10, "seed": 1,
        "regimes": [{"regime": 1, "samples": 10, "meeting": MEETING, "share_percent": 50,
                     "errors": ERRORS, "worst_overshoot_percent": 5, "worst_settling_5_s": null}]}})";

std::string Robustness(const std::string& meeting, const std::string& errors) {
    std::string r = RobustnessResult;
    r.replace(r.find("MEETING"), 7, meeting);
    r.replace(r.find("ERRORS"), 6, errors);
    return r;
}

// A result whose entry on the tuning draws misses the overshoot as often as
// given.
std::string TuningRobustness(const std::string& missed) {
    std::string r = Robustness("5", "0");
    r.insert(r.size() - 1, R"(, "tuning_robustness": [{"regime": 1, "samples": 10, "meeting": 5,
        "share_percent": 50, "errors": 0, "worst_overshoot_percent": 5, "worst_settling_5_s": null,
        "missed": {"overshoot_percent_max": )" +
                               missed + R"(, "settling_time_5_s_max": 0,
        "damping_ratio_min": 0, "phase_margin_deg_min": 0, "gain_margin_db_min": 0,
        "delay_margin_s_min": 0, "sensitivity_peak_max": 0, "peak_command_max": 0}}])");
    return r;
}

// A schedule of one set in the regime, with the shares given.
std::string Schedule(const std::string& regime, const std::string& tuning,
                     const std::string& fresh) {
    return R"("schedule": [{"regime": )" + regime +
           R"(, "mu": 1, "iv": 2, "nu": 3, "meets": true, "settling_5_s": 2.5,
        "tuning_share_percent": )" +
           tuning + R"(, "fresh_share_percent": )" + fresh + "}]";
}

TEST(ProjectFile, RefusesWhatIsNotAProjectWithItsKeyPath) {
    using P = TProjectProblem;
    const std::string design = R"({"name": "B", "C1": 1, "C2": 2, "C3": 3, "C4": 4, "C5": 5,
                                   "mu": 7, "iv": 8, "nu": 9},)";
    const TRefusalCase cases[] = {
        {"no JSON", SmallText, "{\"format\": ", P::NotJson, "format"},
        {"trailing text", "\n}\n", "\n}\nx", P::NotJson, ""},
        {"an array", SmallText, "[1]", P::NotProject, ""},
        {"another format", "\"pitchap-project\"", "\"other\"", P::NotProject, "format"},
        {"a newer version", "\"version\": 1", "\"version\": 2", P::UnknownVersion, "version"},
        {"version 0", "\"version\": 1", "\"version\": 0", P::UnknownVersion, "version"},
        {"a version with a fraction", "\"version\": 1", "\"version\": 1.0", P::WrongType,
         "version"},
        {"no version", "\"version\": 1,", "", P::MissingKey, "version"},
        {"a text for a number", "\"C2\": 0.1", "\"C2\": \"0.1\"", P::WrongType, "coefficients.C2"},
        {"true for a number", "\"C2\": 0.1", "\"C2\": true", P::WrongType, "coefficients.C2"},
        {"null for a number", "\"C2\": 0.1", "\"C2\": null", P::WrongType, "coefficients.C2"},
        {"a number beyond a double", "\"C2\": 0.1", "\"C2\": 1e999", P::NotFinite,
         "coefficients.C2"},
        {"a negative one", "\"C4\": 3e-05", "\"C4\": -2e308", P::NotFinite, "coefficients.C4"},
        {"NaN", "\"C2\": 0.1", "\"C2\": NaN", P::NotJson, "coefficients.C2"},
        {"a missing coefficient", "\"C5\": 4.25", "\"C6\": 4.25", P::MissingKey, "coefficients.C5"},
        {"no coefficients", "\"coefficients\"", "\"coefficient\"", P::MissingKey, "coefficients"},
        {"regime 8", "\"regime\": 3", "\"regime\": 8", P::OutOfRange, "regime"},
        {"regime -1", "\"regime\": 3", "\"regime\": -1", P::OutOfRange, "regime"},
        {"regime 3.5", "\"regime\": 3", "\"regime\": 3.5", P::WrongType, "regime"},
        {"regime as text", "\"regime\": 3", "\"regime\": \"3\"", P::WrongType, "regime"},
        {"a number for a flag", "\"set_by_hand\": true", "\"set_by_hand\": 1", P::WrongType,
         "ratios.iv.set_by_hand"},
        {"a missing ratio value", "\"value\": 0.125", "\"valeu\": 0.125", P::MissingKey,
         "ratios.nu.value"},
        {"a ratio as a number",
         "\"mu\": {\n      \"value\": 1.25,\n      \"set_by_hand\": false\n    }", "\"mu\": 1.25",
         P::WrongType, "ratios.mu"},
        {"no tuned coefficients", "\"tuned_coefficients\": null,", "", P::MissingKey,
         "tuned_coefficients"},
        {"tuned coefficients as a list", "\"tuned_coefficients\": null",
         "\"tuned_coefficients\": [1, 2, 3, 4, 5]", P::WrongType, "tuned_coefficients"},
        {"a missing tuned coefficient", "\"tuned_coefficients\": null",
         "\"tuned_coefficients\": {\"C1\": 1, \"C2\": 2, \"C3\": 3, \"C4\": 4}", P::MissingKey,
         "tuned_coefficients.C5"},
        {"a text requirement", "\"delay_margin_s_min\": 0.1", "\"delay_margin_s_min\": \"0.1\"",
         P::WrongType, "requirements.delay_margin_s_min"},
        {"a missing requirement", "\"delay_margin_s_min\": 0.1,", "", P::MissingKey,
         "requirements.delay_margin_s_min"},
        {"a design's ratio as text", "\"mu\": 7.5", "\"mu\": \"7.5\"", P::WrongType,
         "stored_designs[0].mu"},
        {"a design without a name", "\"name\": \"A\",", "", P::MissingKey,
         "stored_designs[0].name"},
        {"a number for a name", "\"name\": \"A\"", "\"name\": 1", P::WrongType,
         "stored_designs[0].name"},
        {"a name too long", "\"name\": \"A\"", "\"name\": \"" + Repeated("я", 201) + "\"",
         P::NameTooLong, "stored_designs[0].name"},
        {"a control character", "\"name\": \"A\"", "\"name\": \"A\\u0007B\"", P::ControlCharacter,
         "stored_designs[0].name"},
        {"a line break", "\"name\": \"A\"", "\"name\": \"A\\nB\"", P::ControlCharacter,
         "stored_designs[0].name"},
        {"a C1 control", "\"name\": \"A\"", "\"name\": \"A\\u0085\"", P::ControlCharacter,
         "stored_designs[0].name"},
        {"a NUL", "\"name\": \"A\"", "\"name\": \"A\\u0000\"", P::ControlCharacter,
         "stored_designs[0].name"},
        {"a raw tab", "\"name\": \"A\"", "\"name\": \"A\tB\"", P::NotJson,
         "stored_designs[0].name"},
        {"bytes that are no UTF-8", "\"name\": \"A\"", "\"name\": \"A\xff\xfe\"", P::NotJson,
         "stored_designs[0].name"},
        {"an overlong UTF-8 form", "\"name\": \"A\"", "\"name\": \"\xc0\xaf\"", P::NotJson,
         "stored_designs[0].name"},
        {"a lone surrogate", "\"name\": \"A\"", "\"name\": \"\\ud800\"", P::NotJson,
         "stored_designs[0].name"},
        {"a design that is no object", "\"stored_designs\": [", "\"stored_designs\": [1, ",
         P::WrongType, "stored_designs[0]"},
        {"eleven designs", "\"stored_designs\": [", "\"stored_designs\": [" + Repeated(design, 10),
         P::TooManyDesigns, "stored_designs"},
        {"no regimes", "[1, 3]", "[]", P::OutOfRange, "regime_tuning.regimes"},
        {"a regime twice", "[1, 3]", "[1, 1]", P::OutOfRange, "regime_tuning.regimes[1]"},
        {"regime 8 in the list", "[1, 3]", "[1, 8]", P::OutOfRange, "regime_tuning.regimes[1]"},
        {"a regime with a fraction", "[1, 3]", "[1, 3.0]", P::WrongType,
         "regime_tuning.regimes[1]"},
        {"regimes as an object", "[1, 3]", "{}", P::WrongType, "regime_tuning.regimes"},
        {"no result key", "\"result\": null", "\"results\": null", P::MissingKey,
         "regime_tuning.result"},
        {"a result of a text", "\"result\": null", "\"result\": \"\"", P::WrongType,
         "regime_tuning.result"},
        {"more meeting than samples", "\"result\": null", Robustness("11", "0"), P::OutOfRange,
         "regime_tuning.result.robustness.regimes[0].meeting"},
        {"more errors than samples", "\"result\": null", Robustness("1", "12"), P::OutOfRange,
         "regime_tuning.result.robustness.regimes[0].errors"},
        {"a choice of null", "\"choice\": {", "\"choice\": null, \"x\": {", P::WrongType,
         "regime_tuning.choice"},
        {"a required share over 100", "\"required_share_percent\": 95",
         "\"required_share_percent\": 100.5", P::OutOfRange,
         "regime_tuning.choice.required_share_percent"},
        {"a negative required share", "\"required_share_percent\": 95",
         "\"required_share_percent\": -1", P::OutOfRange,
         "regime_tuning.choice.required_share_percent"},
        {"a negative spread", "\"spread_percent\": 12.5", "\"spread_percent\": -12.5",
         P::OutOfRange, "regime_tuning.choice.spread_percent"},
        {"no tuning draws", "\"samples_per_regime\": 200", "\"samples_per_regime\": 0",
         P::OutOfRange, "regime_tuning.choice.samples_per_regime"},
        {"no fresh draws", "\"check_samples_per_regime\": 1000", "\"check_samples_per_regime\": 0",
         P::OutOfRange, "regime_tuning.choice.check_samples_per_regime"},
        {"a check seed as text", "\"check_seed\": null", "\"check_seed\": \"2\"", P::WrongType,
         "regime_tuning.choice.check_seed"},
        {"a missing flag of the choice", "\"per_regime\": false,", "", P::MissingKey,
         "regime_tuning.choice.per_regime"},
        {"a schedule of an object", "\"schedule\": []", "\"schedule\": {}", P::WrongType,
         "regime_tuning.schedule"},
        {"a scheduled set in regime 8", "\"schedule\": []", Schedule("8", "null", "50"),
         P::OutOfRange, "regime_tuning.schedule[0].regime"},
        {"a regime scheduled twice", "\"closed_form\": []",
         "\"closed_form\": [{\"regime\": 2, \"mu\": 1, \"iv\": 2, \"nu\": 3, \"meets\": false, "
         "\"settling_5_s\": null, \"tuning_share_percent\": null, \"fresh_share_percent\": 0}, "
         "{\"regime\": 2}]",
         P::OutOfRange, "regime_tuning.closed_form[1].regime"},
        {"a fresh share over 100", "\"schedule\": []", Schedule("1", "null", "101"), P::OutOfRange,
         "regime_tuning.schedule[0].fresh_share_percent"},
        {"a negative tuning share", "\"schedule\": []", Schedule("1", "-0.5", "50"), P::OutOfRange,
         "regime_tuning.schedule[0].tuning_share_percent"},
        {"a fresh share of null", "\"schedule\": []", Schedule("1", "50", "null"), P::WrongType,
         "regime_tuning.schedule[0].fresh_share_percent"},
        {"more misses than samples", "\"result\": null", TuningRobustness("11"), P::OutOfRange,
         "regime_tuning.result.tuning_robustness[0].missed.overshoot_percent_max"},
        {"misses of a text", "\"result\": null", TuningRobustness("\"1\""), P::WrongType,
         "regime_tuning.result.tuning_robustness[0].missed.overshoot_percent_max"},
        {"negative samples", "\"samples\": 10000", "\"samples\": -5", P::OutOfRange,
         "monte_carlo.samples"},
        {"no samples", "\"samples\": 10000", "\"samples\": 0", P::OutOfRange,
         "monte_carlo.samples"},
        {"a seed beyond 64 bits", "\"seed\": 1", "\"seed\": 18446744073709551616", P::OutOfRange,
         "monte_carlo.seed"},
        {"a seed far beyond", "\"seed\": 1", "\"seed\": 1e300", P::OutOfRange, "monte_carlo.seed"},
        {"a seed with a fraction", "\"seed\": 1", "\"seed\": 1.5", P::WrongType,
         "monte_carlo.seed"},
        {"a seed of true", "\"seed\": 1", "\"seed\": true", P::WrongType, "monte_carlo.seed"},
        {"a duplicate key", "\"regime\": 3,", "\"regime\": 3,\n  \"regime\": 4,", P::NotJson,
         "regime"},
        {"a duplicate key inside", "\"C1\": -1.5,", "\"C1\": -1.5,\"C1\": -1.5,", P::NotJson,
         "coefficients.C1"},
        {"a deep unknown value", "\"regime\": 3,",
         "\"regime\": 3, \"deep\": " + Repeated("[", 100000) + Repeated("]", 100000) + ",",
         P::NotJson, "deep" + Repeated("[0]", 63)},
    };
    for (const TRefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = SmallText;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const TProjectReadError e = Refused(text);
        EXPECT_EQ(e.problem, c.problem) << ProjectReadErrorText("f", e);
        EXPECT_EQ(e.path, c.path) << ProjectReadErrorText("f", e);
        EXPECT_FALSE(e.expected.empty());
    }
}

TEST(ProjectFile, AFileWithoutTheRobustTuningsKeysOpensWithTheirDefaults) {
    // As an earlier program wrote it: no tuning choice, schedule, closed
    // form, shares on tuning draws or misses per requirement.
    std::string text = SmallText;
    auto erase = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.erase(at, text.find(to, at) + to.size() - at);
    };
    erase("\"choice\": {", "},\n    ");
    erase(",\n    \"schedule\"", "\"closed_form\": []");
    text.replace(text.find("\"result\": null"), 14, Robustness("5", "1"));
    const TProject p = Parsed(text);
    TProject expected = SmallProject();
    expected.regime_tuning.choice = {};
    TProjectRegimeTuningResult result;
    result.ratios = {1, 2, 3, 0};
    result.robustness_settings = TRegimeRobustnessSettings{20, 10, 1, 1};
    result.robustness = {{1, 10, 5, 50, 1, 5, std::nullopt, {}}};
    expected.regime_tuning.result = result;
    ExpectSameProject(expected, p);
    // Written again, it has them.
    const std::string written = ProjectText(p);
    for (const char* key :
         {"\"choice\"", "\"schedule\"", "\"closed_form\"", "\"tuning_robustness\"", "\"missed\""})
        EXPECT_NE(written.find(key), std::string::npos) << key;
    ExpectSameProject(p, Parsed(written));
}

TEST(ProjectFile, AcceptsTheLimitsThemselves) {
    std::string text = SmallText;
    auto replace = [&](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    const std::string name = Repeated("я", 200);
    replace("\"name\": \"A\"", "\"name\": \"" + name + "\"");
    replace("\"seed\": 1", "\"seed\": 18446744073709551615");
    replace("\"regime\": 3", "\"regime\": 7");
    replace("[1, 3]", "[7, 6, 5, 4, 3, 2, 1, 0]");
    replace("\"C1\": -1.5", "\"C1\": 1e-400"); // below the least subnormal: zero
    replace("\"C2\": 0.1", "\"C2\": 1E+2");
    const TProject p = Parsed(text);
    ASSERT_EQ(p.stored_designs.size(), 1u);
    EXPECT_EQ(p.stored_designs[0].name, name);
    EXPECT_EQ(p.monte_carlo.seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(p.regime, 7);
    EXPECT_EQ(p.regime_tuning.regimes, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_SAME_BITS(p.coefficients.C1, 0.0);
    EXPECT_SAME_BITS(p.coefficients.C2, 100.0);
}

TEST(ProjectFile, ErrorTextNamesFilePathAndWhatWasExpected) {
    std::string text = SmallText;
    text.replace(text.find("\"mu\": 7.5"), 9, "\"mu\": \"x\"");
    EXPECT_EQ(ProjectReadErrorText("a.pitchap", Refused(text)),
              "a.pitchap: stored_designs[0].mu: expected a number");
    text = SmallText;
    text.replace(text.find("\"version\": 1"), 12, "\"version\": 2");
    EXPECT_EQ(ProjectReadErrorText("a.pitchap", Refused(text)),
              "a.pitchap: version: expected 1 (found version 2)");
}

// A file that a newer version wrote, with keys this one does not know at
// several levels: they are written back where they stood.
const std::string NewerText = [] {
    std::string text = SmallText;
    auto insert_after = [&](const std::string& at, const std::string& what) {
        const std::size_t i = text.find(at);
        text.insert(i + at.size(), what);
    };
    insert_after("\"C5\": 4.25", ",\n    \"C6\": 1.0");
    insert_after("\"value\": -0.5,\n      \"set_by_hand\": true",
                 ",\n      \"limits\": [\n        -1,\n        1\n      ]");
    insert_after("      \"nu\": 9.5", ",\n      \"colour\": \"#ff0000\"");
    insert_after("\"peak_command_max\": 10.4",
                 ",\n    \"rise_time_s_max\": 3.5,\n    \"note\": {\n      \"by\": \"Иванов\",\n"
                 "      \"big\": 18446744073709551615,\n      \"neg\": -7,\n"
                 "      \"empty\": {},\n      \"none\": [],\n      \"flag\": false,\n"
                 "      \"nothing\": null\n    }");
    insert_after("\"closed_form\": []", ",\n    \"method\": \"nelder-mead\"");
    insert_after("\"seed\": 1", ",\n    \"threads\": 4");
    insert_after("\"seed\": 1,\n    \"threads\": 4\n  }", ",\n  \"author\": \"a \\\"b\\\"\"");
    return text;
}();

TEST(ProjectFile, KeysOfANewerVersionAreWrittenBackWhereTheyStood) {
    const TProject p = Parsed(NewerText);
    ExpectSameProject(SmallProject(), p);
    EXPECT_NE(p.unknown_keys, nullptr);
    EXPECT_EQ(ProjectText(p), NewerText);

    // Changing the known values keeps the unknown ones.
    TProject q = p;
    q.ratios.iv = 2;
    q.coefficients.C5 = 3;
    const std::string changed = ProjectText(q);
    EXPECT_NE(changed.find("\"C5\": 3,\n    \"C6\": 1.0\n"), std::string::npos);
    EXPECT_NE(changed.find("\"value\": 2,\n      \"set_by_hand\": true,\n      \"limits\""),
              std::string::npos);
    EXPECT_NE(changed.find("\"author\""), std::string::npos);
}

TEST(ProjectFile, AStoredDesignsUnknownKeysStayOnlyWithThatDesign) {
    const std::string colour = "\"colour\": \"#ff0000\"";
    TProject p = Parsed(NewerText);
    p.stored_designs.push_back({"B", TDesign{}});
    EXPECT_NE(ProjectText(p).find(colour), std::string::npos); // still "A" at 0

    TProject removed = p;
    removed.stored_designs.erase(removed.stored_designs.begin()); // "B" now at 0
    EXPECT_EQ(ProjectText(removed).find(colour), std::string::npos);

    TProject renamed = p;
    renamed.stored_designs[0].name = "A2";
    EXPECT_EQ(ProjectText(renamed).find(colour), std::string::npos);

    TProject moved = p;
    std::swap(moved.stored_designs[0], moved.stored_designs[1]);
    EXPECT_EQ(ProjectText(moved).find(colour), std::string::npos);
}

TEST(ProjectFile, ARobustnessEntrysUnknownKeysStayOnlyWithItsRegime) {
    std::string text = SmallText;
    const std::string result = R"("result": {
      "mu": 1,
      "iv": 2,
      "nu": 3,
      "meets": false,
      "worst_settling_5_s": null,
      "robustness": {
        "spread_percent": 20,
        "samples_per_regime": 10,
        "seed": 1,
        "regimes": [
          {
            "regime": 1,
            "samples": 10,
            "meeting": 5,
            "share_percent": 50,
            "errors": 0,
            "worst_overshoot_percent": 5,
            "worst_settling_5_s": null,
            "missed": {
              "overshoot_percent_max": 5,
              "settling_time_5_s_max": 0,
              "damping_ratio_min": 2,
              "phase_margin_deg_min": 0,
              "gain_margin_db_min": 0,
              "delay_margin_s_min": 0,
              "sensitivity_peak_max": 0,
              "peak_command_max": 0
            },
            "p95": 4.5
          },
          {
            "regime": 3,
            "samples": 10,
            "meeting": 10,
            "share_percent": 100,
            "errors": 0,
            "worst_overshoot_percent": null,
            "worst_settling_5_s": 12,
            "missed": {
              "overshoot_percent_max": 0,
              "settling_time_5_s_max": 0,
              "damping_ratio_min": 0,
              "phase_margin_deg_min": 0,
              "gain_margin_db_min": 0,
              "delay_margin_s_min": 0,
              "sensitivity_peak_max": 0,
              "peak_command_max": 0
            }
          }
        ]
      },
      "tuning_robustness": []
    })";
    text.replace(text.find("\"result\": null"), 14, result);
    const TProject p = Parsed(text);
    EXPECT_EQ(ProjectText(p), text);

    TProject rerun = p;
    std::swap(rerun.regime_tuning.result->robustness[0], rerun.regime_tuning.result->robustness[1]);
    EXPECT_EQ(ProjectText(rerun).find("p95"), std::string::npos);
}

TEST(ProjectFile, WritingRefusesWhatCannotBeReadBack) {
    struct TCase {
        const char* what;
        void (*change)(TProject&);
        std::string path;
    };
    const TCase cases[] = {
        {"NaN", [](TProject& p) { p.stored_designs[1].design.nu = std::nan(""); },
         "stored_designs[1].nu"},
        {"infinity",
         [](TProject& p) {
             p.requirements.delay_margin_s_min = std::numeric_limits<double>::infinity();
         },
         "requirements.delay_margin_s_min"},
        {"a share of NaN",
         [](TProject& p) { p.regime_tuning.result->robustness[2].share_percent = NAN; },
         "regime_tuning.result.robustness.regimes[2].share_percent"},
        {"a name that is no UTF-8", [](TProject& p) { p.stored_designs[2].name = "\xff"; },
         "stored_designs[2].name"},
        {"a control character", [](TProject& p) { p.stored_designs[3].name = "a\tb"; },
         "stored_designs[3].name"},
        {"regime 8", [](TProject& p) { p.regime = 8; }, "regime"},
        {"eleven designs", [](TProject& p) { p.stored_designs.push_back(p.stored_designs[0]); },
         "stored_designs"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TProject p = FullProject();
        c.change(p);
        try {
            ProjectText(p);
            ADD_FAILURE() << "written";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message().rfind(c.path + ": ", 0), 0u) << e.Message();
        }
    }
}

TEST(ProjectFile, FilesAreReadAndWrittenWhole) {
    TempFolder folder;
    const std::string path = folder.File("a.pitchap");
    WriteProjectFile(path, FullProject());
    EXPECT_EQ(ReadFileBytes(path), ProjectText(FullProject()));
    const TProjectRead read = ReadProjectFile(path);
    ASSERT_TRUE(std::holds_alternative<TProject>(read));
    ExpectSameProject(FullProject(), std::get<TProject>(read));

    // A project that cannot be written leaves the file as it was.
    TProject bad = FullProject();
    bad.ratios.mu = std::nan("");
    EXPECT_THROW(WriteProjectFile(path, bad), EConvertError);
    EXPECT_EQ(ReadFileBytes(path), ProjectText(FullProject()));

    // So does a write that fails part-way (a file-size limit), leaving
    // nothing beside it.
    TProject other = FullProject();
    other.stored_designs.resize(1);
    const int code = testing::InChild([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return testing::CodeOf([&] { WriteProjectFile(path, other); });
    });
    EXPECT_EQ(code, 101);
    EXPECT_EQ(ReadFileBytes(path), ProjectText(FullProject()));
    EXPECT_EQ(testing::Entries(folder.path()), std::vector<std::string>{"a.pitchap"});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ProjectFile, RefusesFilesThatAreNoProjectFilesUnread) {
    TempFolder folder;
    // Exactly at the limit (blanks after the document) is read; a byte more is not.
    const std::string at_limit = folder.File("limit.pitchap");
    std::string text = SmallText;
    text.resize(ProjectFileMaxBytes, ' ');
    WriteBytes(at_limit, text);
    EXPECT_TRUE(std::holds_alternative<TProject>(ReadProjectFile(at_limit)));
    EXPECT_TRUE(std::holds_alternative<TProject>(ParseProject(text)));
    text += ' ';
    WriteBytes(at_limit, text);
    const TProjectRead large = ReadProjectFile(at_limit);
    ASSERT_TRUE(std::holds_alternative<TProjectReadError>(large));
    EXPECT_EQ(std::get<TProjectReadError>(large).problem, TProjectProblem::TooLarge);
    EXPECT_EQ(Refused(text).problem, TProjectProblem::TooLarge);

    const std::string fifo = folder.File("fifo.pitchap");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {folder.path().string(), fifo, folder.File("missing.pitchap")}) {
        SCOPED_TRACE(path);
        const TProjectRead read = ReadProjectFile(path);
        ASSERT_TRUE(std::holds_alternative<TProjectReadError>(read));
        const TProjectReadError& e = std::get<TProjectReadError>(read);
        EXPECT_EQ(e.problem, TProjectProblem::CannotRead);
        EXPECT_FALSE(e.detail.empty());
        EXPECT_EQ(ProjectReadErrorText(path, e).rfind(path + ": cannot be read: ", 0), 0u);
    }
}

} // namespace
} // namespace pitchap
