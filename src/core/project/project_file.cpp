// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/project_file.h"

#include "core/files/replace_file.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/project/project_json_document.h"
#include "core/project/project_json_text.h"
#include "core/tuning/requirement_table.h"
#include "core/uncertainty/monte_carlo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <variant>

namespace pitchap {

// What a read file held beyond the keys the program knows, by the key path
// of the object it stood in ("" for the top level, "ratios.mu",
// "stored_designs[2]"): its members in their order, with their values. An
// element of an array keeps what identifies it (a stored design's name, a
// robustness entry's regime): its members are written back only into the
// element at the same index that has the same identity.
struct TProjectUnknownKeys {
    // identity is what identifies the array element the object stood in, or empty outside arrays;
    // members is an ordered json object, so a save writes the kept members back in the order the
    // file had them.
    struct TKept {
        std::string identity;
        nlohmann::ordered_json members;
    };
    // Only objects that had at least one unknown member get an entry, so an empty map means the
    // file held nothing unknown; std::less<> lets a lookup take any string-like key.
    std::map<std::string, TKept, std::less<>> objects;
};

namespace {

using TProjectJsonMembers = TProjectJson::object_t::Container;

// Bounds every regime index (0 … count - 1) and the length of every per-regime array the reader
// accepts.
constexpr std::uint64_t ProjectRegimeCount = FlightRegimes.size();

// Wraps the error in a type of its own, so ParseProject can catch the reader's refusals and return
// them while any other exception still propagates.
struct TProjectRefusal {
    TProjectReadError error;
};

// Being noreturn, a refusal can end a function that returns a value, as JsonNumberValue and
// JsonIntegerValue do.
[[noreturn]] void RefuseProject(TProjectProblem problem, std::string path, std::string expected,
                                std::string detail = {}) {
    throw TProjectRefusal{{problem, std::move(path), std::move(expected), std::move(detail)}};
}

// Reading the document into a project, refusing at the first value that is
// not what the project needs there.

const TProjectJson& JsonMember(const TProjectJson& object, const std::string& path,
                               std::string_view key, const std::string& expected) {
    // A missing key is refused with the key's own path, not the object's, and with what that key
    // should have held.
    const auto it = object.find(key);
    if (it == object.end())
        RefuseProject(TProjectProblem::MissingKey, JsonMemberPath(path, key), expected);
    return it.value();
}

void ExpectJsonObject(const TProjectJson& v, const std::string& path) {
    if (!v.is_object())
        RefuseProject(TProjectProblem::WrongType, path, "an object");
}

void ExpectJsonArray(const TProjectJson& v, const std::string& path) {
    if (!v.is_array())
        RefuseProject(TProjectProblem::WrongType, path, "an array");
}

// Integers, signed or unsigned, are accepted and converted, so 3 reads as 3.0; a float that is not
// finite is refused as NotFinite rather than WrongType. expected lets callers report their own
// wording, such as "a number or null".
double JsonNumberValue(const TProjectJson& v, const std::string& path,
                       const char* expected = "a number") {
    if (v.is_number_float()) {
        const double x = v.get<double>();
        if (!std::isfinite(x))
            RefuseProject(TProjectProblem::NotFinite, path, "a finite number");
        return x;
    }
    if (v.is_number_unsigned())
        return static_cast<double>(v.get<std::uint64_t>());
    if (v.is_number_integer())
        return static_cast<double>(v.get<std::int64_t>());
    RefuseProject(TProjectProblem::WrongType, path, expected);
}

double JsonNumber(const TProjectJson& object, const std::string& path, std::string_view key) {
    return JsonNumberValue(JsonMember(object, path, key, "a number"), JsonMemberPath(path, key));
}

// The key must be present even when it may be null; missing and wrong type both report "a number
// or null".
std::optional<double> JsonNumberOrNull(const TProjectJson& object, const std::string& path,
                                       std::string_view key) {
    const TProjectJson& v = JsonMember(object, path, key, "a number or null");
    if (v.is_null())
        return std::nullopt;
    return JsonNumberValue(v, JsonMemberPath(path, key), "a number or null");
}

// Only a JSON boolean passes: 1 or "true" is refused as the wrong type.
bool JsonBoolean(const TProjectJson& object, const std::string& path, std::string_view key) {
    const TProjectJson& v = JsonMember(object, path, key, "true or false");
    if (!v.is_boolean())
        RefuseProject(TProjectProblem::WrongType, JsonMemberPath(path, key), "true or false");
    return v.get<bool>();
}

// An integer least … most; a number with a fraction, or written as one, is
// not an integer.
std::uint64_t JsonIntegerValue(const TProjectJson& v, const std::string& path, std::uint64_t least,
                               std::uint64_t most) {
    // Built first because every refusal below reports it: with least 1 and most 100 it reads "an
    // integer 1 … 100".
    const std::string expected =
        "an integer " + std::to_string(least) + " \u2026 " + std::to_string(most);
    // Non-negative integers parse as unsigned, so the range check here is the only one an integer
    // in the file meets.
    if (v.is_number_unsigned()) {
        const std::uint64_t x = v.get<std::uint64_t>();
        if (x < least || x > most)
            RefuseProject(TProjectProblem::OutOfRange, path, expected);
        return x;
    }
    if (v.is_number_integer()) // negative
        RefuseProject(TProjectProblem::OutOfRange, path, expected);
    // A float never passes: it ends either as out of range or, below, as the wrong type.
    if (v.is_number_float()) {
        // An integer beyond 64 bits is read as a double.
        const double x = v.get<double>();
        // A whole double of magnitude at least 2^63, as a too-long integer becomes, counts as an
        // integer out of range; any other float, such as 2.5 or 3.0, falls through to WrongType.
        if (x == std::trunc(x) && std::fabs(x) >= 0x1p63)
            RefuseProject(TProjectProblem::OutOfRange, path, expected);
    }
    RefuseProject(TProjectProblem::WrongType, path, expected);
}

// Builds the same expected text as JsonIntegerValue so that a missing key also reports the range.
std::uint64_t JsonInteger(const TProjectJson& object, const std::string& path, std::string_view key,
                          std::uint64_t least, std::uint64_t most) {
    const std::string expected =
        "an integer " + std::to_string(least) + " \u2026 " + std::to_string(most);
    return JsonIntegerValue(JsonMember(object, path, key, expected), JsonMemberPath(path, key),
                            least, most);
}

// The bound keeps the value within int, so the cast cannot overflow.
int JsonRegimeValue(const TProjectJson& v, const std::string& path) {
    return static_cast<int>(JsonIntegerValue(v, path, 0, ProjectRegimeCount - 1));
}

// A key that files of an earlier program lack: null when absent.
const TProjectJson* JsonOptionalMember(const TProjectJson& object, std::string_view key) {
    // The pointer points into object and stays valid only while the document lives.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &it.value();
}

// Shared so that a missing key, a wrong type and a value out of range all report the same text.
constexpr const char* ShareExpected = "a number 0 \u2026 100";

// Both bounds are inclusive: 0 and 100 pass, 100.5 and -0.1 are refused.
double JsonShareValue(const TProjectJson& v, const std::string& path) {
    const double x = JsonNumberValue(v, path, ShareExpected);
    if (x < 0 || x > 100)
        RefuseProject(TProjectProblem::OutOfRange, path, ShareExpected);
    return x;
}

double JsonShare(const TProjectJson& object, const std::string& path, std::string_view key) {
    return JsonShareValue(JsonMember(object, path, key, ShareExpected), JsonMemberPath(path, key));
}

// Whether the byte begins a character of UTF-8 text (is no continuation).
bool BeginsNameCodePoint(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts code
    // points, so "é" (0xC3 0xA9) counts once.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Whether the text holds a control character: U+0000 … U+001F, U+007F or
// U+0080 … U+009F (in UTF-8, 0xC2 then 0x80 … 0x9F).
bool HoldsControlCharacter(std::string_view s) {
    // Checks bytes one at a time; a 0xC2 lead byte is judged together with the byte after it.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        if (u < 0x20 || u == 0x7f)
            return true;
        if (u == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// Checks in order: present, a string, no control characters, then length in code points rather
// than bytes; a name of 30 "é" is 60 bytes but 30 characters. A name too long reports its own
// count as the detail.
std::string JsonNameValue(const TProjectJson& object, const std::string& path) {
    const TProjectJson& v = JsonMember(object, path, "name", "a text");
    const std::string name_path = JsonMemberPath(path, "name");
    if (!v.is_string())
        RefuseProject(TProjectProblem::WrongType, name_path, "a text");
    const std::string& name = v.get_ref<const std::string&>();
    if (HoldsControlCharacter(name))
        RefuseProject(TProjectProblem::ControlCharacter, name_path,
                      "a name without control characters");
    const auto length =
        static_cast<std::size_t>(std::count_if(name.begin(), name.end(), BeginsNameCodePoint));
    if (length > TStoredDesigns::NameMaxLength)
        RefuseProject(TProjectProblem::NameTooLong, name_path,
                      "at most " + std::to_string(TStoredDesigns::NameMaxLength) + " characters",
                      std::to_string(length) + " characters");
    return name;
}

// Keeps the members of an object that are not among the known keys.
template <typename TKnown>
void KeepUnknown(const TProjectJson& object, const std::string& path, const TKnown& known,
                 TProjectUnknownKeys& unknown, std::string identity = {}) {
    // Appends straight to the vector of pairs under the ordered object, in the order items()
    // yields them, which keeps the file's order. The result replaces any entry already kept for
    // path, and is stored only when something was found.
    TProjectJson members = TProjectJson::object();
    auto& kept = static_cast<TProjectJsonMembers&>(members.get_ref<TProjectJson::object_t&>());
    for (const auto& [key, value] : object.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            kept.emplace_back(key, value);
    if (!kept.empty())
        unknown.objects[path] = {std::move(identity), std::move(members)};
}

// Each list holds the keys the reader takes from one kind of object; a key read but missing from
// its list would be kept as unknown too and written a second time on save.
constexpr std::string_view TopKeys[] = {
    "format",       "version",        "coefficients",  "regime",     "ratios", "tuned_coefficients",
    "requirements", "stored_designs", "regime_tuning", "monte_carlo"};
constexpr std::string_view CoefficientKeys[] = {"C1", "C2", "C3", "C4", "C5"};
constexpr std::string_view RatioKeys[] = {"value", "set_by_hand"};
constexpr std::string_view StoredDesignKeys[] = {"name", "C1", "C2", "C3", "C4",
                                                 "C5",   "mu", "iv", "nu"};
constexpr std::string_view RegimeTuningKeys[] = {"regimes", "choice", "result", "schedule",
                                                 "closed_form"};
constexpr std::string_view ChoiceKeys[] = {
    "robust", "per_regime", "spread_percent",           "samples_per_regime",
    "seed",   "check_seed", "check_samples_per_regime", "required_share_percent"};
constexpr std::string_view ResultKeys[] = {
    "mu", "iv", "nu", "meets", "worst_settling_5_s", "robustness", "tuning_robustness"};
constexpr std::string_view ScheduledSetKeys[] = {"regime",
                                                 "mu",
                                                 "iv",
                                                 "nu",
                                                 "meets",
                                                 "settling_5_s",
                                                 "tuning_share_percent",
                                                 "fresh_share_percent"};
constexpr std::string_view RobustnessKeys[] = {"spread_percent", "samples_per_regime", "seed",
                                               "regimes"};
constexpr std::string_view RobustnessRegimeKeys[] = {"regime",
                                                     "samples",
                                                     "meeting",
                                                     "share_percent",
                                                     "errors",
                                                     "worst_overshoot_percent",
                                                     "worst_settling_5_s",
                                                     "missed"};
constexpr std::string_view MonteCarloKeys[] = {"spread_percent", "samples", "seed"};

// Built from RequirementTable, so the requirement keys and their order follow the table.
std::array<std::string_view, RequirementCount> RequirementKeys() {
    std::array<std::string_view, RequirementCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = RequirementTable[i].settings_key;
    return keys;
}

// The names that key each ratio's object under "ratios".
std::array<std::string_view, 3> GearRatioKeys() {
    return {GearRatioName(TGearRatio::Mu), GearRatioName(TGearRatio::Iv),
            GearRatioName(TGearRatio::Nu)};
}

// Any value other than Mu and Iv picks nu; the const overload below chooses the same way.
double& RatioOf(TGearRatios& r, TGearRatio g) {
    return g == TGearRatio::Mu ? r.mu : g == TGearRatio::Iv ? r.iv : r.nu;
}

double RatioOf(const TGearRatios& r, TGearRatio g) {
    return g == TGearRatio::Mu ? r.mu : g == TGearRatio::Iv ? r.iv : r.nu;
}

// An entry's kept members go back only into an entry at the same index for the same regime, such
// as "regime 3".
std::string RobustnessIdentity(int regime) {
    return "regime " + std::to_string(regime);
}

// The i-th coefficient comes from the i-th key, C1 … C5.
TCoefficients ReadCoefficients(const TProjectJson& object, const std::string& path) {
    TCoefficients c;
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        c[i] = JsonNumber(object, path, CoefficientKeys[i]);
    return c;
}

// samples is read first because it bounds meeting, errors and every missed count: with 200
// samples, meeting may be 0 … 200 and 201 is refused. The members kept from "missed" carry the
// entry's identity too, so both write back together or not at all.
TRegimeRobustness ReadRobustnessEntry(const TProjectJson& v, const std::string& path,
                                      TProjectUnknownKeys& unknown) {
    ExpectJsonObject(v, path);
    constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();
    TRegimeRobustness r;
    r.regime = JsonRegimeValue(JsonMember(v, path, "regime", "an integer 0 \u2026 7"),
                               JsonMemberPath(path, "regime"));
    r.samples = JsonInteger(v, path, "samples", 0, Most);
    r.meeting = JsonInteger(v, path, "meeting", 0, r.samples);
    r.share_percent = JsonNumber(v, path, "share_percent");
    r.errors = JsonInteger(v, path, "errors", 0, r.samples);
    r.worst_overshoot_percent = JsonNumberOrNull(v, path, "worst_overshoot_percent");
    r.worst_settling_5_s = JsonNumberOrNull(v, path, "worst_settling_5_s");
    // Each requirement's misses, by the requirement's key; absent in files
    // of an earlier program (none counted).
    if (const TProjectJson* m = JsonOptionalMember(v, "missed")) {
        const TProjectJson& missed = *m;
        const std::string missed_path = JsonMemberPath(path, "missed");
        ExpectJsonObject(missed, missed_path);
        for (const TRequirementInfo& info : RequirementTable)
            r.missed[static_cast<std::size_t>(info.requirement)] =
                JsonInteger(missed, missed_path, info.settings_key, 0, r.samples);
        KeepUnknown(missed, missed_path, RequirementKeys(), unknown, RobustnessIdentity(r.regime));
    }
    KeepUnknown(v, path, RobustnessRegimeKeys, unknown, RobustnessIdentity(r.regime));
    return r;
}

// robustness must be present, null or an object, while tuning_robustness may be absent. Unknown
// members of the robustness object are kept without an identity, as it is not an array element.
TProjectRegimeTuningResult ReadRegimeTuningResult(const TProjectJson& v, const std::string& path,
                                                  TProjectUnknownKeys& unknown) {
    ExpectJsonObject(v, path);
    TProjectRegimeTuningResult result;
    result.ratios.mu = JsonNumber(v, path, "mu");
    result.ratios.iv = JsonNumber(v, path, "iv");
    result.ratios.nu = JsonNumber(v, path, "nu");
    result.meets = JsonBoolean(v, path, "meets");
    result.worst_settling_5_s = JsonNumberOrNull(v, path, "worst_settling_5_s");
    const TProjectJson& robustness = JsonMember(v, path, "robustness", "an object or null");
    const std::string robustness_path = JsonMemberPath(path, "robustness");
    if (!robustness.is_null()) {
        if (!robustness.is_object())
            RefuseProject(TProjectProblem::WrongType, robustness_path, "an object or null");
        TRegimeRobustnessSettings s;
        s.spread_percent = JsonNumber(robustness, robustness_path, "spread_percent");
        s.samples_per_regime =
            JsonInteger(robustness, robustness_path, "samples_per_regime", 1, MaxMonteCarloSamples);
        s.seed = JsonInteger(robustness, robustness_path, "seed", 0,
                             std::numeric_limits<std::uint64_t>::max());
        result.robustness_settings = s;
        const TProjectJson& entries =
            JsonMember(robustness, robustness_path, "regimes", "an array");
        const std::string entries_path = JsonMemberPath(robustness_path, "regimes");
        ExpectJsonArray(entries, entries_path);
        // Refused before any entry is read: with 8 regimes, a list of 9 entries fails at the
        // array's path.
        if (entries.size() > ProjectRegimeCount)
            RefuseProject(TProjectProblem::OutOfRange, entries_path,
                          "at most " + std::to_string(ProjectRegimeCount) + " regimes");
        for (std::size_t i = 0; i < entries.size(); ++i)
            result.robustness.push_back(
                ReadRobustnessEntry(entries[i], JsonElementPath(entries_path, i), unknown));
        KeepUnknown(robustness, robustness_path, RobustnessKeys, unknown);
    }
    // Absent in files of an earlier program, as for a nominal tuning.
    if (const TProjectJson* tuning = JsonOptionalMember(v, "tuning_robustness")) {
        const TProjectJson& entries = *tuning;
        const std::string entries_path = JsonMemberPath(path, "tuning_robustness");
        ExpectJsonArray(entries, entries_path);
        if (entries.size() > ProjectRegimeCount)
            RefuseProject(TProjectProblem::OutOfRange, entries_path,
                          "at most " + std::to_string(ProjectRegimeCount) + " regimes");
        for (std::size_t i = 0; i < entries.size(); ++i)
            result.tuning_robustness.push_back(
                ReadRobustnessEntry(entries[i], JsonElementPath(entries_path, i), unknown));
    }
    KeepUnknown(v, path, ResultKeys, unknown);
    return result;
}

// Unlike the other spreads, this one must not be negative. A null check_seed leaves the field
// absent, so the seed + 1 rule applies.
TProjectTuningChoice ReadTuningChoice(const TProjectJson& v, const std::string& path,
                                      TProjectUnknownKeys& unknown) {
    ExpectJsonObject(v, path);
    constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();
    TProjectTuningChoice c;
    c.robust = JsonBoolean(v, path, "robust");
    c.per_regime = JsonBoolean(v, path, "per_regime");
    c.spread_percent = JsonNumber(v, path, "spread_percent");
    if (c.spread_percent < 0)
        RefuseProject(TProjectProblem::OutOfRange, JsonMemberPath(path, "spread_percent"),
                      "a number of at least 0");
    c.samples_per_regime = JsonInteger(v, path, "samples_per_regime", 1, MaxMonteCarloSamples);
    c.seed = JsonInteger(v, path, "seed", 0, Most);
    const std::string check_seed_expected =
        "an integer 0 \u2026 " + std::to_string(Most) + " or null";
    const TProjectJson& check_seed = JsonMember(v, path, "check_seed", check_seed_expected);
    if (!check_seed.is_null())
        c.check_seed = JsonIntegerValue(check_seed, JsonMemberPath(path, "check_seed"), 0, Most);
    c.check_samples_per_regime =
        JsonInteger(v, path, "check_samples_per_regime", 1, MaxMonteCarloSamples);
    c.required_share_percent = JsonShare(v, path, "required_share_percent");
    KeepUnknown(v, path, ChoiceKeys, unknown);
    return c;
}

// Same text as RobustnessIdentity; the two kinds of element are kept under different paths, so
// they never meet.
std::string ScheduledSetIdentity(int regime) {
    return "regime " + std::to_string(regime);
}

// A schedule's sets (or the closed form's): at most one per regime.
std::vector<TProjectScheduledSet> ReadScheduledSets(const TProjectJson& v, const std::string& path,
                                                    TProjectUnknownKeys& unknown) {
    // Too many sets are refused before any is read.
    ExpectJsonArray(v, path);
    if (v.size() > ProjectRegimeCount)
        RefuseProject(TProjectProblem::OutOfRange, path,
                      "at most " + std::to_string(ProjectRegimeCount) + " regimes");
    std::vector<TProjectScheduledSet> sets;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string set_path = JsonElementPath(path, i);
        const TProjectJson& e = v[i];
        ExpectJsonObject(e, set_path);
        TProjectScheduledSet set;
        const std::string regime_path = JsonMemberPath(set_path, "regime");
        set.regime = JsonRegimeValue(JsonMember(e, set_path, "regime", "an integer 0 \u2026 7"),
                                     regime_path);
        // Each set's regime is compared with those read before: [{"regime": 2, …}, {"regime": 2,
        // …}] is refused at the second element's regime path, with "2" as the detail.
        for (const TProjectScheduledSet& before : sets)
            if (before.regime == set.regime)
                RefuseProject(TProjectProblem::OutOfRange, regime_path,
                              "a regime not listed before", std::to_string(set.regime));
        set.ratios.mu = JsonNumber(e, set_path, "mu");
        set.ratios.iv = JsonNumber(e, set_path, "iv");
        set.ratios.nu = JsonNumber(e, set_path, "nu");
        set.meets = JsonBoolean(e, set_path, "meets");
        set.settling_5_s = JsonNumberOrNull(e, set_path, "settling_5_s");
        const TProjectJson& tuning_share = JsonMember(e, set_path, "tuning_share_percent",
                                                      std::string(ShareExpected) + " or null");
        if (!tuning_share.is_null())
            set.tuning_share_percent =
                JsonShareValue(tuning_share, JsonMemberPath(set_path, "tuning_share_percent"));
        set.fresh_share_percent = JsonShare(e, set_path, "fresh_share_percent");
        KeepUnknown(e, set_path, ScheduledSetKeys, unknown, ScheduledSetIdentity(set.regime));
        sets.push_back(set);
    }
    return sets;
}

// Format comes first, so any other JSON, such as an array or an object of another program, is
// refused as NotProject rather than as a missing key. Sections are then read in file order, each
// refusing at its first bad value.
TProject ReadProjectDocument(const TProjectJson& top, TProjectUnknownKeys& unknown) {
    const std::string format_expected = std::string("\"") + ProjectFormatName + "\"";
    if (!top.is_object())
        RefuseProject(TProjectProblem::NotProject, "",
                      "an object whose \"format\" is " + format_expected);
    const auto format = top.find("format");
    if (format == top.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != ProjectFormatName)
        RefuseProject(TProjectProblem::NotProject, "format", format_expected);
    const std::string version_expected = std::to_string(ProjectFormatVersion);
    const TProjectJson& version = JsonMember(top, "", "version", version_expected);
    // A version written as 1.0 is a float and refused as the wrong type; an integer of another
    // version is refused as UnknownVersion, with the found value as the detail.
    if (!version.is_number_integer())
        RefuseProject(TProjectProblem::WrongType, "version", "the integer " + version_expected);
    if (version != ProjectFormatVersion)
        RefuseProject(TProjectProblem::UnknownVersion, "version", version_expected, version.dump());

    TProject p;
    const TProjectJson& coefficients = JsonMember(top, "", "coefficients", "an object");
    ExpectJsonObject(coefficients, "coefficients");
    p.coefficients = ReadCoefficients(coefficients, "coefficients");
    KeepUnknown(coefficients, "coefficients", CoefficientKeys, unknown);

    const TProjectJson& regime = JsonMember(top, "", "regime", "an integer 0 \u2026 7 or null");
    if (!regime.is_null())
        p.regime = JsonRegimeValue(regime, "regime");

    const TProjectJson& ratios = JsonMember(top, "", "ratios", "an object");
    ExpectJsonObject(ratios, "ratios");
    for (TGearRatio g : AllGearRatios) {
        const std::string_view name = GearRatioName(g);
        const std::string path = JsonMemberPath("ratios", name);
        const TProjectJson& ratio = JsonMember(ratios, "ratios", name, "an object");
        ExpectJsonObject(ratio, path);
        RatioOf(p.ratios, g) = JsonNumber(ratio, path, "value");
        p.set_by_hand[static_cast<std::size_t>(g)] = JsonBoolean(ratio, path, "set_by_hand");
        KeepUnknown(ratio, path, RatioKeys, unknown);
    }
    KeepUnknown(ratios, "ratios", GearRatioKeys(), unknown);

    const TProjectJson& tuned = JsonMember(top, "", "tuned_coefficients", "an object or null");
    if (!tuned.is_null()) {
        ExpectJsonObject(tuned, "tuned_coefficients");
        p.tuned_coefficients = ReadCoefficients(tuned, "tuned_coefficients");
        KeepUnknown(tuned, "tuned_coefficients", CoefficientKeys, unknown);
    }

    const TProjectJson& requirements = JsonMember(top, "", "requirements", "an object");
    ExpectJsonObject(requirements, "requirements");
    for (const TRequirementInfo& info : RequirementTable)
        p.requirements.*info.limit = JsonNumber(requirements, "requirements", info.settings_key);
    KeepUnknown(requirements, "requirements", RequirementKeys(), unknown);

    const TProjectJson& designs = JsonMember(top, "", "stored_designs", "an array");
    ExpectJsonArray(designs, "stored_designs");
    // The count is checked before any design is read, with the found count as the detail.
    if (designs.size() > TStoredDesigns::Capacity)
        RefuseProject(TProjectProblem::TooManyDesigns, "stored_designs",
                      "at most " + std::to_string(TStoredDesigns::Capacity) + " stored designs",
                      std::to_string(designs.size()) + " stored designs");
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const std::string path = JsonElementPath("stored_designs", i);
        const TProjectJson& d = designs[i];
        ExpectJsonObject(d, path);
        TStoredDesign stored;
        stored.name = JsonNameValue(d, path);
        // Assigns the coefficient part of the design through its TCoefficients base; the ratios
        // follow.
        static_cast<TCoefficients&>(stored.design) = ReadCoefficients(d, path);
        stored.design.mu = JsonNumber(d, path, "mu");
        stored.design.iv = JsonNumber(d, path, "iv");
        stored.design.nu = JsonNumber(d, path, "nu");
        // The design's name is its identity, so its kept members return only to a design of that
        // name at the same index.
        KeepUnknown(d, path, StoredDesignKeys, unknown, stored.name);
        p.stored_designs.push_back(std::move(stored));
    }

    const TProjectJson& tuning = JsonMember(top, "", "regime_tuning", "an object");
    ExpectJsonObject(tuning, "regime_tuning");
    const TProjectJson& regimes = JsonMember(tuning, "regime_tuning", "regimes", "an array");
    ExpectJsonArray(regimes, "regime_tuning.regimes");
    // At least one regime is required.
    if (regimes.empty())
        RefuseProject(TProjectProblem::OutOfRange, "regime_tuning.regimes", "one or more regimes");
    // The default holds all eight regimes; without clearing, the file's regimes would follow the
    // defaults.
    p.regime_tuning.regimes.clear();
    for (std::size_t i = 0; i < regimes.size(); ++i) {
        const std::string path = JsonElementPath("regime_tuning.regimes", i);
        const int r = JsonRegimeValue(regimes[i], path);
        if (std::find(p.regime_tuning.regimes.begin(), p.regime_tuning.regimes.end(), r) !=
            p.regime_tuning.regimes.end())
            RefuseProject(TProjectProblem::OutOfRange, path, "a regime not listed before",
                          std::to_string(r));
        p.regime_tuning.regimes.push_back(r);
    }
    // The choice, the schedule and the closed form are absent in files of
    // an earlier program: the defaults, and none.
    if (const TProjectJson* choice = JsonOptionalMember(tuning, "choice"))
        p.regime_tuning.choice = ReadTuningChoice(*choice, "regime_tuning.choice", unknown);
    // result must be present, though null is allowed, unlike choice, schedule and closed_form.
    const TProjectJson& result = JsonMember(tuning, "regime_tuning", "result", "an object or null");
    if (!result.is_null())
        p.regime_tuning.result = ReadRegimeTuningResult(result, "regime_tuning.result", unknown);
    if (const TProjectJson* schedule = JsonOptionalMember(tuning, "schedule"))
        p.regime_tuning.schedule = ReadScheduledSets(*schedule, "regime_tuning.schedule", unknown);
    if (const TProjectJson* closed = JsonOptionalMember(tuning, "closed_form"))
        p.regime_tuning.closed_form =
            ReadScheduledSets(*closed, "regime_tuning.closed_form", unknown);
    KeepUnknown(tuning, "regime_tuning", RegimeTuningKeys, unknown);

    const TProjectJson& monte_carlo = JsonMember(top, "", "monte_carlo", "an object");
    ExpectJsonObject(monte_carlo, "monte_carlo");
    p.monte_carlo.spread_percent = JsonNumber(monte_carlo, "monte_carlo", "spread_percent");
    p.monte_carlo.samples =
        JsonInteger(monte_carlo, "monte_carlo", "samples", 1, MaxMonteCarloSamples);
    p.monte_carlo.seed = JsonInteger(monte_carlo, "monte_carlo", "seed", 0,
                                     std::numeric_limits<std::uint64_t>::max());
    KeepUnknown(monte_carlo, "monte_carlo", MonteCarloKeys, unknown);

    // The top level's unknown members are gathered last, under the path "".
    KeepUnknown(top, "", TopKeys, unknown);
    return p;
}

// Writing.

// Whether the text is UTF-8 (what a JSON text must be).
bool IsUtf8Text(std::string_view s) {
    // Walks one code point at a time: n is the number of continuation bytes after the lead byte.
    // Lead bytes 0x80 … 0xC1 and 0xF5 … 0xFF start no valid sequence.
    for (std::size_t i = 0; i < s.size();) {
        const auto u = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (u < 0x80) {
            ++i;
            continue;
        } else if (u >= 0xC2 && u <= 0xDF) {
            n = 1, cp = u & 0x1F;
        } else if (u >= 0xE0 && u <= 0xEF) {
            n = 2, cp = u & 0x0F;
        } else if (u >= 0xF0 && u <= 0xF4) {
            n = 3, cp = u & 0x07;
        } else {
            return false;
        }
        // The sequence must end inside the text: a lone 0xC3 as the last byte has i + 1 equal to
        // the size and is refused.
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Refuses overlong forms and values UTF-8 may not hold: E0 80 80 decodes to 0, below
        // 0x800; ED A0 80 decodes to 0xD800, a surrogate; F4 90 80 80 lies beyond 0x10FFFF.
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += n + 1;
    }
    return true;
}

// Wraps the text being built with helpers that write a key and then its value; those that can
// refuse take the path for the message. unknown_ is null for a project made by the program, and
// then Unknown writes nothing.
class TProjectWriter {
public:
    explicit TProjectWriter(const TProjectUnknownKeys* unknown) : unknown_(unknown) {}

    TJsonText out;

    // JSON has no NaN or infinity, so such a value throws naming its path rather than being
    // written.
    void Number(const std::string& path, std::string_view key, double x) {
        if (!std::isfinite(x))
            throw EConvertError(JsonMemberPath(path, key) + ": not a finite number");
        out.Key(key);
        out.Value(JsonDoubleText(x));
    }

    void NumberOrNull(const std::string& path, std::string_view key, std::optional<double> x) {
        if (x) {
            Number(path, key, *x);
        } else {
            out.Key(key);
            out.Value("null");
        }
    }

    // Any uint64 can be written, so no path is needed for a message.
    void Integer(std::string_view key, std::uint64_t x) {
        out.Key(key);
        out.Value(JsonIntegerText(x));
    }

    void Boolean(std::string_view key, bool b) {
        out.Key(key);
        out.Value(b ? "true" : "false");
    }

    // Non-UTF-8 text cannot be JSON and is refused with its path.
    void Text(const std::string& path, std::string_view key, std::string_view s) {
        if (!IsUtf8Text(s))
            throw EConvertError(JsonMemberPath(path, key) + ": not UTF-8 text");
        out.Key(key);
        out.Value(JsonStringText(s));
    }

    // The unknown members of the object at path, where they belong to it.
    void Unknown(const std::string& path, std::string_view identity = {}) {
        if (!unknown_)
            return;
        const auto it = unknown_->objects.find(path);
        if (it == unknown_->objects.end() || it->second.identity != identity)
            return;
        for (const auto& [key, value] : it->second.members.items()) {
            out.Key(key);
            Json(value);
        }
    }

private:
    // Writes a kept value through out recursively, keeping object members in their kept order. Any
    // type without its own case, null among them, writes null.
    void Json(const TProjectJson& v) {
        switch (v.type()) {
        case TProjectJson::value_t::object:
            out.Open('{');
            for (const auto& [key, value] : v.items()) {
                out.Key(key);
                Json(value);
            }
            out.Close();
            break;
        case TProjectJson::value_t::array:
            out.Open('[');
            for (const TProjectJson& element : v)
                Json(element);
            out.Close();
            break;
        case TProjectJson::value_t::string:
            out.Value(JsonStringText(v.get_ref<const std::string&>()));
            break;
        case TProjectJson::value_t::boolean:
            out.Value(v.get<bool>() ? "true" : "false");
            break;
        case TProjectJson::value_t::number_integer:
            out.Value(JsonIntegerText(v.get<std::int64_t>()));
            break;
        case TProjectJson::value_t::number_unsigned:
            out.Value(JsonIntegerText(v.get<std::uint64_t>()));
            break;
        case TProjectJson::value_t::number_float: {
            // Still a number with a fraction when read again.
            std::string text = JsonDoubleText(v.get<double>());
            // If the text has no '.' or 'e', such as "2" for 2.0, ".0" is added, giving "2.0";
            // "1e+20" already reads back as a float.
            if (text.find_first_of(".e") == std::string::npos)
                text += ".0";
            out.Value(text);
            break;
        }
        default:
            out.Value("null");
        }
    }

    // Not owned: the project's shared_ptr keeps the kept keys alive while the text is written.
    const TProjectUnknownKeys* unknown_;
};

// The robustness entries of the regimes, as an array.
void WriteRobustnessEntries(TProjectWriter& w, const std::string& path,
                            const std::vector<TRegimeRobustness>& entries) {
    // Writes the keys that ReadRobustnessEntry reads, in its order; missed is always written as an
    // object, even for an entry read from a file that lacked it.
    TJsonText& out = w.out;
    out.Open('[');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TRegimeRobustness& r = entries[i];
        const std::string entry_path = JsonElementPath(path, i);
        out.Open('{');
        out.Key("regime");
        // An int, written through the signed overload rather than Integer, which takes an unsigned
        // value.
        out.Value(JsonIntegerText(std::int64_t{r.regime}));
        w.Integer("samples", r.samples);
        w.Integer("meeting", r.meeting);
        w.Number(entry_path, "share_percent", r.share_percent);
        w.Integer("errors", r.errors);
        w.NumberOrNull(entry_path, "worst_overshoot_percent", r.worst_overshoot_percent);
        w.NumberOrNull(entry_path, "worst_settling_5_s", r.worst_settling_5_s);
        const std::string missed_path = JsonMemberPath(entry_path, "missed");
        out.Key("missed");
        out.Open('{');
        for (const TRequirementInfo& info : RequirementTable)
            w.Integer(info.settings_key, r.missed[static_cast<std::size_t>(info.requirement)]);
        w.Unknown(missed_path, RobustnessIdentity(r.regime));
        out.Close();
        w.Unknown(entry_path, RobustnessIdentity(r.regime));
        out.Close();
    }
    out.Close();
}

// Mirrors ReadScheduledSets; an empty vector writes [].
void WriteScheduledSets(TProjectWriter& w, const std::string& path,
                        const std::vector<TProjectScheduledSet>& sets) {
    TJsonText& out = w.out;
    out.Open('[');
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const TProjectScheduledSet& set = sets[i];
        const std::string set_path = JsonElementPath(path, i);
        out.Open('{');
        out.Key("regime");
        out.Value(JsonIntegerText(std::int64_t{set.regime}));
        w.Number(set_path, "mu", set.ratios.mu);
        w.Number(set_path, "iv", set.ratios.iv);
        w.Number(set_path, "nu", set.ratios.nu);
        w.Boolean("meets", set.meets);
        w.NumberOrNull(set_path, "settling_5_s", set.settling_5_s);
        w.NumberOrNull(set_path, "tuning_share_percent", set.tuning_share_percent);
        w.Number(set_path, "fresh_share_percent", set.fresh_share_percent);
        w.Unknown(set_path, ScheduledSetIdentity(set.regime));
        out.Close();
    }
    out.Close();
}

// Writes the keys in the order the reader reads them, with each object's kept unknown members
// after its own, before it closes. Format and version are always the program's own, whatever the
// project was read from.
std::string ProjectDocumentText(const TProject& p) {
    TProjectWriter w(p.unknown_keys.get());
    TJsonText& out = w.out;
    out.Open('{');
    out.Key("format");
    out.Value(JsonStringText(ProjectFormatName));
    out.Key("version");
    out.Value(JsonIntegerText(std::int64_t{ProjectFormatVersion}));

    out.Key("coefficients");
    out.Open('{');
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        w.Number("coefficients", CoefficientKeys[i], p.coefficients[i]);
    w.Unknown("coefficients");
    out.Close();

    out.Key("regime");
    // An absent regime writes null, which the reader takes as none.
    out.Value(p.regime ? JsonIntegerText(std::int64_t{*p.regime}) : "null");

    out.Key("ratios");
    out.Open('{');
    for (TGearRatio g : AllGearRatios) {
        const std::string_view name = GearRatioName(g);
        const std::string path = JsonMemberPath("ratios", name);
        out.Key(name);
        out.Open('{');
        w.Number(path, "value", RatioOf(p.ratios, g));
        w.Boolean("set_by_hand", p.SetByHand(g));
        w.Unknown(path);
        out.Close();
    }
    w.Unknown("ratios");
    out.Close();

    out.Key("tuned_coefficients");
    if (p.tuned_coefficients) {
        out.Open('{');
        for (std::size_t i = 0; i < TCoefficients::Count; ++i)
            w.Number("tuned_coefficients", CoefficientKeys[i], (*p.tuned_coefficients)[i]);
        w.Unknown("tuned_coefficients");
        out.Close();
    } else {
        out.Value("null");
    }

    out.Key("requirements");
    out.Open('{');
    for (const TRequirementInfo& info : RequirementTable)
        w.Number("requirements", info.settings_key, p.requirements.*info.limit);
    w.Unknown("requirements");
    out.Close();

    out.Key("stored_designs");
    out.Open('[');
    for (std::size_t i = 0; i < p.stored_designs.size(); ++i) {
        const TStoredDesign& d = p.stored_designs[i];
        const std::string path = JsonElementPath("stored_designs", i);
        out.Open('{');
        w.Text(path, "name", d.name);
        for (std::size_t k = 0; k < TCoefficients::Count; ++k)
            w.Number(path, CoefficientKeys[k], d.design[k]);
        w.Number(path, "mu", d.design.mu);
        w.Number(path, "iv", d.design.iv);
        w.Number(path, "nu", d.design.nu);
        w.Unknown(path, d.name);
        out.Close();
    }
    out.Close();

    out.Key("regime_tuning");
    out.Open('{');
    std::string regimes = "[";
    for (std::size_t i = 0; i < p.regime_tuning.regimes.size(); ++i)
        regimes += (i ? ", " : "") + JsonIntegerText(std::int64_t{p.regime_tuning.regimes[i]});
    out.Key("regimes");
    out.Value(regimes + "]");
    {
        const TProjectTuningChoice& c = p.regime_tuning.choice;
        const std::string path = "regime_tuning.choice";
        out.Key("choice");
        out.Open('{');
        w.Boolean("robust", c.robust);
        w.Boolean("per_regime", c.per_regime);
        w.Number(path, "spread_percent", c.spread_percent);
        w.Integer("samples_per_regime", c.samples_per_regime);
        w.Integer("seed", c.seed);
        out.Key("check_seed");
        // An absent check_seed is written as null, so it reads back absent.
        out.Value(c.check_seed ? JsonIntegerText(*c.check_seed) : "null");
        w.Integer("check_samples_per_regime", c.check_samples_per_regime);
        w.Number(path, "required_share_percent", c.required_share_percent);
        w.Unknown(path);
        out.Close();
    }
    out.Key("result");
    if (const auto& result = p.regime_tuning.result) {
        const std::string path = "regime_tuning.result";
        out.Open('{');
        w.Number(path, "mu", result->ratios.mu);
        w.Number(path, "iv", result->ratios.iv);
        w.Number(path, "nu", result->ratios.nu);
        w.Boolean("meets", result->meets);
        w.NumberOrNull(path, "worst_settling_5_s", result->worst_settling_5_s);
        out.Key("robustness");
        if (const auto& s = result->robustness_settings) {
            const std::string robustness_path = path + ".robustness";
            out.Open('{');
            w.Number(robustness_path, "spread_percent", s->spread_percent);
            w.Integer("samples_per_regime", s->samples_per_regime);
            w.Integer("seed", s->seed);
            out.Key("regimes");
            WriteRobustnessEntries(w, robustness_path + ".regimes", result->robustness);
            w.Unknown(robustness_path);
            out.Close();
        } else {
            // The reader takes entries only inside the settings object, so entries without
            // settings could not be written and read back; this throws instead.
            if (!result->robustness.empty())
                throw EConvertError(path + ".robustness: results without their settings");
            out.Value("null");
        }
        out.Key("tuning_robustness");
        WriteRobustnessEntries(w, path + ".tuning_robustness", result->tuning_robustness);
        w.Unknown(path);
        out.Close();
    } else {
        out.Value("null");
    }
    out.Key("schedule");
    WriteScheduledSets(w, "regime_tuning.schedule", p.regime_tuning.schedule);
    out.Key("closed_form");
    WriteScheduledSets(w, "regime_tuning.closed_form", p.regime_tuning.closed_form);
    w.Unknown("regime_tuning");
    out.Close();

    out.Key("monte_carlo");
    out.Open('{');
    w.Number("monte_carlo", "spread_percent", p.monte_carlo.spread_percent);
    w.Integer("samples", p.monte_carlo.samples);
    w.Integer("seed", p.monte_carlo.seed);
    w.Unknown("monte_carlo");
    out.Close();

    // The top level's unknown members go last, just before its closing brace.
    w.Unknown("");
    out.Close();
    return out.Take();
}

// The system's text for an errno value.
std::string ProjectSystemReason(int error) {
    return std::generic_category().message(error);
}

} // namespace

// Size is checked before parsing; a syntax error comes back from ParseProjectJson as it is. A
// refusal from the reader is returned as its error, and unknown keys are attached only when some
// were found, so a file without any gives a null pointer, like a project made by the program.
TProjectRead ParseProject(std::string_view bytes) {
    if (bytes.size() > ProjectFileMaxBytes)
        return TProjectReadError{TProjectProblem::TooLarge,
                                 {},
                                 "at most " + std::to_string(ProjectFileMaxBytes) + " bytes",
                                 std::to_string(bytes.size()) + " bytes"};
    const auto document = ParseProjectJson(bytes);
    if (const auto* e = std::get_if<TProjectReadError>(&document))
        return *e;
    try {
        auto unknown = std::make_shared<TProjectUnknownKeys>();
        TProject project = ReadProjectDocument(std::get<TProjectJson>(document), *unknown);
        if (!unknown->objects.empty())
            project.unknown_keys = std::move(unknown);
        return project;
    } catch (const TProjectRefusal& refusal) {
        return refusal.error;
    }
}

// O_CLOEXEC keeps the descriptor out of child processes and O_NOCTTY keeps a terminal from
// becoming the controlling one. TClose closes the descriptor on every return below.
TProjectRead ReadProjectFile(const std::string& path) {
    // Never waits: a FIFO opens at once and is then refused as no regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return TProjectReadError{
            TProjectProblem::CannotRead, {}, "a readable file", ProjectSystemReason(errno)};
    struct TClose {
        int fd;
        ~TClose() { ::close(fd); }
    } close_at_end{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return TProjectReadError{
            TProjectProblem::CannotRead, {}, "a readable file", ProjectSystemReason(errno)};
    // A directory is reported with the system's text for EISDIR, other non-regular files with a
    // text of their own.
    if (S_ISDIR(st.st_mode))
        return TProjectReadError{
            TProjectProblem::CannotRead, {}, "a file", ProjectSystemReason(EISDIR)};
    if (!S_ISREG(st.st_mode))
        return TProjectReadError{TProjectProblem::CannotRead, {}, "a file", "not a regular file"};
    const std::string limit = "at most " + std::to_string(ProjectFileMaxBytes) + " bytes";
    // The size from fstat refuses a large file before any byte is read.
    if (static_cast<std::uintmax_t>(st.st_size) > ProjectFileMaxBytes)
        return TProjectReadError{
            TProjectProblem::TooLarge, {}, limit, std::to_string(st.st_size) + " bytes"};
    // One byte more than the limit shows a file that grew meanwhile.
    std::string bytes(ProjectFileMaxBytes + 1, '\0');
    std::size_t size = 0;
    // Reads until the buffer is full or the file ends, retrying a read interrupted by a signal; a
    // file that shrank simply yields fewer bytes.
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return TProjectReadError{
                TProjectProblem::CannotRead, {}, "a readable file", ProjectSystemReason(errno)};
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    // The size cannot be reported here, as reading stopped at the limit plus one.
    if (size > ProjectFileMaxBytes)
        return TProjectReadError{TProjectProblem::TooLarge, {}, limit, {}};
    bytes.resize(size);
    return ParseProject(bytes);
}

// The text is parsed again, and any refusal throws with its path and expectation, such as
// "stored_designs[0].name: expected a name without control characters".
std::string ProjectText(const TProject& project) {
    std::string text = ProjectDocumentText(project);
    // What is written must read back: a name the reader refuses, a regime
    // out of range and the like are refused here, before a file holds them.
    const TProjectRead read = ParseProject(text);
    if (const auto* e = std::get_if<TProjectReadError>(&read))
        throw EConvertError(e->path + ": expected " + e->expected);
    return text;
}

// The check in ProjectText runs before ReplaceFile, so a project that would not read back throws
// before the file is touched.
void WriteProjectFile(const std::string& path, const TProject& project) {
    const std::string text = ProjectText(project);
    ReplaceFile(path, text);
}

// CannotRead and TooLarge name no key path; the others read "file: path: expected …", adding the
// detail in brackets, such as "f: regime_tuning.regimes[1]: expected a regime not listed before
// (3)". An unknown version's detail reads "(found version …)".
std::string ProjectReadErrorText(const std::string& file, const TProjectReadError& e) {
    std::string text = file + ": ";
    switch (e.problem) {
    case TProjectProblem::CannotRead:
        return text + "cannot be read" + (e.detail.empty() ? "" : ": " + e.detail);
    case TProjectProblem::TooLarge:
        return text + "too large: expected " + e.expected;
    default:
        break;
    }
    if (!e.path.empty())
        text += e.path + ": ";
    text += "expected " + e.expected;
    if (!e.detail.empty())
        text += e.problem == TProjectProblem::UnknownVersion ? " (found version " + e.detail + ")"
                                                             : " (" + e.detail + ")";
    return text;
}

} // namespace pitchap
