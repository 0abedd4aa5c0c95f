/*
 * Keeps the settings in one JSON document and answers look-ups by dotted path. load() fills the
 * document; the typed getters all go through get(), which turns the path into a JSON pointer. A
 * value that is absent or of another type gives the caller's default instead of an error.
 */
#include "platform/config.h"

#include <fstream>
#include <sstream>

#include "platform/assets.h"
#include "platform/log.h"

namespace eng {

Config& Config::instance() {
    static Config c;
    return c;
}

bool Config::load(const std::string& userFile, std::string& error) {
    doc_ = nlohmann::json::object();
    std::string err;
    if (auto text = readAssetText("config/default.json", err)) {
        try {
            doc_ = nlohmann::json::parse(*text);
        } catch (const std::exception& e) {
            error = "config/default.json: " + std::string(e.what());
            return false;
        }
    }
    if (userFile.empty()) return true;
    std::ifstream in(userFile);
    if (!in) {
        error = userFile + ": cannot read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        // A merge patch joins objects key by key, replaces arrays whole, and removes a key whose
        // user value is null.
        doc_.merge_patch(nlohmann::json::parse(ss.str()));
    } catch (const std::exception& e) {
        error = userFile + ": " + e.what();
        return false;
    }
    return true;
}

static nlohmann::json::json_pointer pointer(const std::string& dotted) {
    std::string p;
    size_t start = 0;
    // With <=, a trailing dot still adds its empty last step. "ads.fill" becomes "/ads/fill".
    while (start <= dotted.size()) {
        size_t dot = dotted.find('.', start);
        p += "/" + dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return nlohmann::json::json_pointer(p);
}

nlohmann::json Config::get(const std::string& path, const nlohmann::json& def) const {
    try {
        auto ptr = pointer(path);
        if (doc_.contains(ptr)) return doc_.at(ptr);
    } catch (const nlohmann::json::exception& e) {
        log::warning("CONFIG: '" + path + "' is not a setting path (" + e.what() + ")");
    }
    return def;
}

std::string Config::getString(const std::string& path, const std::string& def) const {
    // Without a default, get() gives JSON null for an absent path; null is not a string, so `def`
    // covers that case too.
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
    // Indexing by pointer creates missing steps on the way, so a new path can be set.
    doc_[pointer(path)] = std::move(value);
}

} // namespace eng
