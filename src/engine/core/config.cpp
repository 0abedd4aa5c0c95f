/*
 * Holds the settings as one JSON document, looked up by dotted paths such as a.b. load builds it
 * in layers: the default file, then a profile, then the user's file, each later one merged over
 * the earlier. After each layer the whole document is checked against the limits in ranges_, and a
 * layer that breaks one is not kept. The typed getters fall back to a default when a value is of
 * another kind, and typeProblem puts such a mismatch into words.
 */
#include "eng/core/config.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "eng/core/assets.h"
#include "eng/core/json_preview.h"
#include "eng/core/log.h"

namespace eng {

Config& Config::instance() {
    static Config c;
    return c;
}

namespace {

// Settings are looked up by name, so a document of another shape would silently read as
// defaults: refuse it where it is loaded.
struct Source {
    const std::string& text;
    const std::string& name; ///< where the text came from, for errors
};

// Settings nest a few levels; the library copies and merges values recursively, so a file
// nested thousands deep would overflow the stack.
constexpr int kMaxDepth = 32;

// Returns the error text, empty on success. When parsing throws, out keeps its old value; when the
// text is valid JSON of another shape, out has already been overwritten.
std::string parseObject(const Source& source, nlohmann::json& out) {
    // The parser calls this as it goes, so a file that nests too deep is refused before its whole
    // value is built. The throw lands in the catch below; returning true keeps the value.
    const auto depthCheck = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth)
            throw std::runtime_error("values nest deeper than " + std::to_string(kMaxDepth) +
                                     " levels");
        return true;
    };
    try {
        out = nlohmann::json::parse(source.text, depthCheck);
    } catch (const std::exception& e) {
        return source.name + ": " + e.what();
    }
    if (!out.is_object())
        return source.name + ": the configuration must be a JSON object of settings, not " +
               std::string(out.type_name() == std::string("array") ? "an " : "a ") +
               out.type_name();
    return {};
}

std::string shortValue(const nlohmann::json& v) {
    return jsonPreview(v, 40);
}

std::string numberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Checks the values that `pattern` (dotted keys from `step` on, "*" for any key) names below
// `at`, reached by `walked`.
std::string checkRange(const nlohmann::json& at, const std::vector<std::string>& pattern,
                       size_t step, const std::string& walked, const nlohmann::json& range) {
    // The pattern is used up, so this is the value itself. Null passes as unset, and a limit that
    // the range leaves out becomes 1e300 in that direction.
    if (step == pattern.size()) {
        if (at.is_null()) return {};
        const double min = range.value("min", -1e300), max = range.value("max", 1e300);
        const bool whole = range.value("whole", false);
        const std::string want = std::string(whole ? "a whole number" : "a number") + " from " +
                                 numberText(min) + " to " + numberText(max);
        if (!at.is_number()) return walked + " must be " + want + ", not " + shortValue(at);
        const double v = at.get<double>();
        // With min 0, max 10 and whole set, 3.0 passes, while 3.5 fails the floor comparison and
        // 11 fails max.
        if (v < min || v > max || (whole && v != std::floor(v)))
            return walked + " must be " + want + ", not " + shortValue(at);
        return {};
    }
    if (!at.is_object()) return {}; // a wrong shape above a number is typeProblem's to name
    const std::string& key = pattern[step];
    // Only keys that are present get checked, so a missing setting is no error. For the pattern
    // a.*.b and the document {"a":{"x":{"b":5}}}, the walk goes a, x, b and names the value a.x.b.
    for (const auto& [name, value] : at.items()) {
        if (key != "*" && key != name) continue;
        auto problem = checkRange(value, pattern, step + 1,
                                  walked + (walked.empty() ? "" : ".") + name, range);
        if (!problem.empty()) return problem;
    }
    return {};
}

} // namespace

Result<> Config::load(const std::string& userFile, const std::string& profile) {
    doc_ = nlohmann::json::object();
    ranges_ = nlohmann::json::object();
    if (auto text = readAssetText("config/ranges.json")) {
        const std::string name = "config/ranges.json";
        if (std::string error = parseObject({*text, name}, ranges_); !error.empty())
            return fail(error);
    }
    if (auto text = readAssetText("config/default.json")) {
        const std::string name = "config/default.json";
        std::string error = parseObject({*text, name}, doc_);
        if (error.empty()) error = rangeProblem();
        if (!error.empty()) {
            doc_ = nlohmann::json::object();
            // parseObject's errors already begin with the file name and rangeProblem's do not, so
            // the prefix is added only where it is lacking.
            return fail(error.rfind(name, 0) == 0 ? error : name + ": " + error);
        }
    }
    if (!profile.empty()) {
        const std::string name = "config/" + profile + ".json";
        auto text = readAssetText(name);
        if (!text) return fail(name + ": no such profile (" + text.error().message + ")");
        if (auto laid = overlay(*text, name); !laid) return laid;
    }
    if (userFile.empty()) return {};
    std::error_code ec;
    // On some systems a folder opens as a stream without an error, so it is refused before the
    // open.
    if (std::filesystem::is_directory(userFile, ec))
        return fail(userFile + ": is a folder, not a configuration file");
    std::ifstream in(userFile, std::ios::binary);
    if (!in) return fail(userFile + ": cannot read");
    std::stringstream ss;
    ss << in.rdbuf();
    return overlay(ss.str(), userFile);
}

Result<> Config::overlay(const std::string& text, const std::string& name) {
    nlohmann::json user;
    if (std::string error = parseObject({text, name}, user); !error.empty()) return fail(error);
    // merge_patch changes doc_ in place and the check needs the merged result, so a copy is kept
    // to restore on failure. Patching {"a":{"b":1,"c":2}} with {"a":{"b":null}} leaves
    // {"a":{"c":2}}: null removes a key, and arrays are replaced whole.
    nlohmann::json before = doc_;
    doc_.merge_patch(user);
    const std::string error = rangeProblem();
    if (error.empty()) return {};
    doc_ = std::move(before);
    return fail(name + ": " + error);
}

std::string Config::rangeProblem() const {
    for (const auto& [key, range] : ranges_.items()) {
        std::vector<std::string> pattern;
        size_t start = 0;
        while (true) {
            const size_t dot = key.find('.', start);
            pattern.push_back(key.substr(start, dot == std::string::npos ? dot : dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        // A range that is not an object counts as one without limits, which still demands a
        // number.
        auto problem =
            checkRange(doc_, pattern, 0, "", range.is_object() ? range : nlohmann::json::object());
        if (!problem.empty()) return problem;
    }
    return {};
}

std::string Config::typeProblem(const std::string& path, nlohmann::json::value_t expected) const {
    using T = nlohmann::json::value_t;
    const nlohmann::json* at = &doc_;
    std::string walked;
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? dot : dot - start);
        if (!at->is_object())
            return walked + " must be an object of settings, not " + shortValue(*at);
        auto it = at->find(key);
        // An absent setting has no wrong type, so it is not a problem.
        if (it == at->end()) return {};
        at = &*it;
        walked += (walked.empty() ? "" : ".") + key;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // The three number kinds count as one, so 3 is accepted where a float is expected.
    const bool number = expected == T::number_float || expected == T::number_integer ||
                        expected == T::number_unsigned;
    if (number ? at->is_number() : at->type() == expected) return {};
    const char* want = number                   ? "a number"
                       : expected == T::string  ? "a string"
                       : expected == T::boolean ? "true or false"
                       : expected == T::object  ? "an object of settings"
                                                : "another kind of value";
    return path + " must be " + want + ", not " + shortValue(*at);
}

static nlohmann::json::json_pointer pointer(const std::string& dotted) {
    std::string p;
    size_t start = 0;
    while (start <= dotted.size()) {
        size_t dot = dotted.find('.', start);
        p += '/';
        p.append(dotted, start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return nlohmann::json::json_pointer(p);
}

nlohmann::json Config::get(const std::string& path, const nlohmann::json& def) const {
    // Building the pointer can throw, for instance on a ~ that is not followed by 0 or 1; that is
    // logged and answered with def.
    try {
        auto ptr = pointer(path);
        if (doc_.contains(ptr)) return doc_.at(ptr);
    } catch (const nlohmann::json::exception& e) {
        log::warning("CONFIG: '" + path + "' is not a setting path (" + e.what() + ")");
    }
    return def;
}

std::string Config::getString(const std::string& path, const std::string& def) const {
    auto v = get(path);
    return v.is_string() ? v.get<std::string>() : def;
}
double Config::getNumber(const std::string& path, double def) const {
    auto v = get(path);
    return v.is_number() ? v.get<double>() : def;
}
bool Config::getBool(const std::string& path, bool def) const {
    auto v = get(path);
    return v.is_boolean() ? v.get<bool>() : def;
}
void Config::set(const std::string& path, nlohmann::json value) {
    // Missing levels are created on the way. Ranges are not checked here, only when a file is
    // loaded.
    doc_[pointer(path)] = std::move(value);
}

} // namespace eng
