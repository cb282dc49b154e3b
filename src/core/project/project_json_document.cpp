// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/project_json_document.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pitchap {

std::string JsonMemberPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string JsonElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

namespace {

using TJsonDocumentMembers = TProjectJson::object_t::Container;

// Builds the document from the parser's events, with the key path of every
// value at hand: duplicate keys, too deep a nesting and a number that does
// not fit a double are refused where they stand. A number is read from its
// own text with std::from_chars, so that it has the bits the text gives
// whatever the locale.
class TProjectSax {
public:
    TProjectJson root;
    std::optional<TProjectReadError> error;

    bool null() { return Add(nullptr); }
    bool boolean(bool b) { return Add(b); }
    bool number_integer(std::int64_t x) { return Add(x); }
    bool number_unsigned(std::uint64_t x) { return Add(x); }
    bool number_float(double parsed, const std::string& text) {
        // The lexer puts the locale's decimal separator in place of '.'.
        std::string plain = text;
        for (char& c : plain)
            if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E'))
                c = '.';
        double x = parsed;
        const char* end = plain.data() + plain.size();
        const auto [stop, ec] = std::from_chars(plain.data(), end, x);
        if (ec != std::errc() || stop != end)
            x = parsed; // an underflow: the parser's nearest double (0 or a subnormal)
        if (!std::isfinite(x))
            return Fail(TProjectProblem::NotFinite, ValuePath(), "a finite number", text);
        return Add(x);
    }
    bool string(std::string& s) { return Add(std::move(s)); }
    bool binary(TProjectJson::binary_t&) {
        return Fail(TProjectProblem::NotJson, ValuePath(), "JSON text");
    }
    bool start_object(std::size_t) { return Open(TProjectJson::object()); }
    bool start_array(std::size_t) { return Open(TProjectJson::array()); }
    bool end_object() {
        frames_.pop_back();
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return true;
    }
    bool key(std::string& k) {
        TFrame& f = frames_.back();
        f.key = k;
        if (!f.keys.insert(k).second)
            return Fail(TProjectProblem::NotJson, ValuePath(),
                        "each key at most once in an object");
        auto& members =
            static_cast<TJsonDocumentMembers&>(f.value->get_ref<TProjectJson::object_t&>());
        members.emplace_back(std::move(k), nullptr);
        f.slot = &members.back().second;
        return true;
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) // a number beyond the largest double
            return Fail(TProjectProblem::NotFinite, ValuePath(), "a finite number",
                        token.size() <= 40 ? token : token.substr(0, 40) + "\u2026");
        // The parser's words and position, without the raw bytes it read
        // last (they may be anything).
        std::string what = e.what();
        const std::size_t bracket = what.find("] ");
        if (bracket != std::string::npos)
            what.erase(0, bracket + 2);
        const std::size_t last_read = what.find("; last read");
        if (last_read != std::string::npos)
            what.erase(last_read);
        const bool utf8 = what.find("UTF-8") != std::string::npos;
        return Fail(TProjectProblem::NotJson, ValuePath(), utf8 ? "UTF-8 text" : "a JSON document",
                    what);
    }

private:
    struct TFrame {
        TProjectJson* value;
        std::string path;
        std::string key;              // an object's latest key
        TProjectJson* slot = nullptr; // its value
        std::size_t count = 0;        // an array's elements so far
        std::unordered_set<std::string> keys;
    };

    std::string ValuePath() const {
        if (frames_.empty())
            return {};
        const TFrame& f = frames_.back();
        return f.value->is_array() ? JsonElementPath(f.path, f.count)
                                   : JsonMemberPath(f.path, f.key);
    }

    bool Fail(TProjectProblem problem, std::string path, std::string expected,
              std::string detail = {}) {
        if (!error)
            error =
                TProjectReadError{problem, std::move(path), std::move(expected), std::move(detail)};
        return false;
    }

    TProjectJson* Place(TProjectJson&& v) {
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        TFrame& f = frames_.back();
        if (f.value->is_array()) {
            auto& elements = f.value->get_ref<TProjectJson::array_t&>();
            elements.push_back(std::move(v));
            ++f.count;
            return &elements.back();
        }
        *f.slot = std::move(v);
        return f.slot;
    }

    bool Add(TProjectJson&& v) {
        Place(std::move(v));
        return true;
    }

    bool Open(TProjectJson&& v) {
        std::string path = ValuePath();
        if (frames_.size() >= ProjectJsonMaxNesting)
            return Fail(TProjectProblem::NotJson, std::move(path),
                        "at most " + std::to_string(ProjectJsonMaxNesting) + " levels of nesting");
        TProjectJson* placed = Place(std::move(v));
        frames_.push_back(TFrame{placed, std::move(path), {}, nullptr, 0, {}});
        return true;
    }

    std::vector<TFrame> frames_;
};

} // namespace

std::variant<TProjectJson, TProjectReadError> ParseProjectJson(std::string_view bytes) {
    TProjectSax sax;
    const bool parsed = TProjectJson::sax_parse(bytes.data(), bytes.data() + bytes.size(), &sax,
                                                TProjectJson::input_format_t::json, true, false);
    if (!parsed || sax.error)
        return sax.error ? *sax.error
                         : TProjectReadError{TProjectProblem::NotJson, {}, "a JSON document", {}};
    return std::move(sax.root);
}

} // namespace pitchap
