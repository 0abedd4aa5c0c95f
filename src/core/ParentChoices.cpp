/*
 * Works out each parent setting from four layers: a built-in default, the system file, the
 * player's file and the stored choice. load fills fromFile_ and the locks, and value and
 * chosenLanguage combine the layers anew on each call, so nothing computed is cached. set and
 * setLanguage write only to the engine's settings store, and apply pushes the results into an
 * engine. Without a current engine, reads fall back to files and defaults, and writes return
 * false.
 */
#include "core/ParentChoices.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "eng/core/backend.h"
#include "eng/core/config.h"
#include "eng/core/json_preview.h"
#include "eng/core/log.h"
#include "eng/services/engine.h"
#include "eng/services/settings_store.h"

namespace parents {

namespace {

enum class Kind { Volume, Flag, Language };

// One row per Choice, found by casting the enum to an index, so the table's order must match the
// enum's.
struct Info {
    const char* file;
    const char* store;
    Kind kind;
};
// In the order of Choice.
constexpr Info kInfo[kChoiceCount] = {
    {"musicVolume", "MusicVolume", Kind::Volume},
    {"effectsVolume", "EffectsVolume", Kind::Volume},
    {"language", "Language", Kind::Language},
    {"fullscreen", "Fullscreen", Kind::Flag},
    {"onlineFeatures", "OnlineFeatures", Kind::Flag},
    {"errorReports", "ErrorReports", Kind::Flag},
    {"parentsGate", "ParentsGate", Kind::Flag},
};

const Info& info(Choice c) {
    return kInfo[static_cast<size_t>(c)];
}

std::optional<Choice> byFileKey(const std::string& key) {
    for (size_t i = 0; i < kChoiceCount; ++i)
        if (key == kInfo[i].file) return static_cast<Choice>(i);
    return std::nullopt;
}

// Why a file's value cannot be the choice's, or empty when it can.
std::string valueProblem(Kind kind, const nlohmann::json& v) {
    switch (kind) {
    case Kind::Volume:
        // Tests the JSON type before the range: 50 passes, while 50.0 is a floating-point number
        // in JSON and is refused.
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 100)
            return {};
        return "must be a whole number from 0 to 100, not " + eng::jsonPreview(v, 40);
    case Kind::Flag:
        return v.is_boolean() ? std::string()
                              : "must be true or false, not " + eng::jsonPreview(v, 40);
    case Kind::Language:
        if (v.is_string() && isLanguageCode(v.get<std::string>())) return {};
        return "must be one of \"\", \"en\", \"de\", \"fr\", \"es\", \"pt_BR\", \"ar\", \"hi\", "
               "\"zh_CN\", not " +
               eng::jsonPreview(v, 40);
    }
    return {};
}

// An empty key means the trouble concerns the whole file, so the note that the rest still applies
// is left out.
void problem(const std::string& file, const std::string& key, const std::string& why) {
    eng::log::warning("SETTINGS FILE: " + file + (key.empty() ? "" : ": key '" + key + "'") + ": " +
                      why + (key.empty() ? "" : "; the rest of the file applies"));
}

// Expects a volume or flag that valueProblem has accepted; a language's string would make get<int>
// throw.
int asInt(const nlohmann::json& v) {
    return v.is_boolean() ? (v.get<bool>() ? 1 : 0) : v.get<int>();
}

// Null while no engine is current; callers must check it before use.
eng::SettingsStore* store() {
    eng::Engine* e = eng::Engine::tryCurrent();
    return e ? &e->settings() : nullptr;
}

} // namespace

const char* fileKey(Choice c) {
    return info(c).file;
}
const char* storeKey(Choice c) {
    return info(c).store;
}

const std::vector<std::string>& languageCodes() {
    static const std::vector<std::string> codes = {"",      "en", "de", "fr",   "es",
                                                   "pt_BR", "ar", "hi", "zh_CN"};
    return codes;
}

bool isLanguageCode(const std::string& code) {
    const auto& all = languageCodes();
    return std::find(all.begin(), all.end(), code) != all.end();
}

ParentChoices& ParentChoices::instance() {
    static ParentChoices p;
    return p;
}

void ParentChoices::load(const std::string& systemFile, const std::string& userFile) {
    // Assigning a fresh object clears every field, this run's language included, so that one is
    // carried across by hand.
    const std::string run = runLanguage_;
    *this = ParentChoices();
    runLanguage_ = run;
    // The system file comes first so that its locks already stand when the player's file is read.
    if (!systemFile.empty()) readFile(systemFile);
    if (!userFile.empty()) readFile(userFile);
}

void ParentChoices::readFile(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return; // no file: nothing set there
    std::ifstream in(file, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so that case is tested
    // separately.
    if (!in || std::filesystem::is_directory(file, ec)) {
        problem(file, "", "cannot be read; ignored");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const std::exception& e) {
        problem(file, "", std::string("is not valid JSON (") + e.what() + "); ignored");
        return;
    }
    if (!doc.is_object()) {
        problem(file, "", "must be a JSON object of settings; ignored");
        return;
    }
    eng::log::info("SETTINGS FILE: reading " + file);
    for (const auto& [key, v] : doc.items()) {
        if (key == "kiosk") {
            if (v.is_boolean())
                kiosk_ = kiosk_ || v.get<bool>(); // a school's kiosk cannot be turned off
            else
                problem(file, key, "must be true or false, not " + eng::jsonPreview(v, 40));
            continue;
        }
        // Locks wait until the loop ends, so a file can both set and lock a choice whatever the
        // order of its keys.
        if (key == "locked") continue; // once every value is read
        auto c = byFileKey(key);
        if (!c) {
            problem(file, key,
                    "is not a setting (musicVolume, effectsVolume, language, "
                    "fullscreen, onlineFeatures, errorReports, parentsGate, locked, "
                    "kiosk)");
            continue;
        }
        if (auto why = valueProblem(info(*c).kind, v); !why.empty()) {
            problem(file, key, why);
            continue;
        }
        // A lock seen here comes from a file read earlier, as this file's own are set after the
        // loop. If the system file locks musicVolume at 30, a player's 80 is reported and dropped.
        if (locked_[index(*c)]) {
            problem(file, key, "is locked by " + lockedBy_[index(*c)] + "; this value is not used");
            continue;
        }
        // Replaces an earlier file's value, so for an unlocked choice the file read last wins.
        fromFile_[index(*c)] = v;
    }
    if (!doc.contains("locked")) return;
    const nlohmann::json& list = doc["locked"];
    if (!list.is_array()) {
        problem(file, "locked", "must be a list of setting names");
        return;
    }
    for (const auto& name : list) {
        auto c = name.is_string() ? byFileKey(name.get<std::string>()) : std::nullopt;
        if (!c) {
            problem(file, "locked", eng::jsonPreview(name, 40) + " is not a setting name");
            continue;
        }
        // The first file to lock a choice stays the one named in later warnings.
        if (locked_[index(*c)]) continue;
        // A lock needs no value beside it: the choice then stays at an earlier file's value or,
        // failing that, the default.
        locked_[index(*c)] = true;
        lockedBy_[index(*c)] = file;
    }
}

int ParentChoices::defaultValue(Choice c) const {
    const auto& cfg = eng::Config::instance();
    switch (c) {
    case Choice::MusicVolume:
    case Choice::EffectsVolume:
        return 100;
    case Choice::Fullscreen:
        return 0;
    case Choice::OnlineFeatures:
        // Where consent is needed, online features start off until a file or a stored choice turns
        // them on.
        return cfg.getBool("online.needsConsent", false) ? 0 : 1;
    case Choice::ErrorReports:
        return 1;
    case Choice::ParentsGate:
        return cfg.getBool("parental_gate", false) ? 1 : 0;
    case Choice::Language:
        return 0;
    }
    return 0;
}

// Later layers overwrite earlier ones: with default 100, file 40 and stored 70 the result is 70,
// or 40 when the choice is locked, because the store is then skipped.
int ParentChoices::value(Choice c) const {
    const Info& i = info(c);
    const auto& file = fromFile_[index(c)];
    int v = defaultValue(c);
    if (file) v = asInt(*file);
    if (!locked(c))
        if (eng::SettingsStore* s = store(); s && s->hasKey(i.store)) v = s->getInt(i.store);
    // Stored numbers are not checked when read, so they are forced into range here: a volume of
    // 130 becomes 100, a flag of 5 becomes 1.
    return i.kind == Kind::Volume ? std::clamp(v, 0, 100) : (v != 0 ? 1 : 0);
}

std::string ParentChoices::language() const {
    return runLanguage_.empty() ? chosenLanguage() : runLanguage_;
}

std::string ParentChoices::chosenLanguage() const {
    const auto& file = fromFile_[index(Choice::Language)];
    std::string code = file ? file->get<std::string>() : "";
    if (!locked(Choice::Language))
        if (eng::SettingsStore* s = store(); s && s->hasKey(info(Choice::Language).store))
            code = s->getString(info(Choice::Language).store);
    // A stored code that is not in the list yields "", not the file's language, because it has
    // already replaced that one.
    return isLanguageCode(code) ? code : "";
}

bool ParentChoices::set(Choice c, int v) {
    const Info& i = info(c);
    if (locked(c) || i.kind == Kind::Language) return false;
    // Refuses out-of-range input instead of clamping it: 101 for a volume or 2 for a flag stores
    // nothing.
    if (i.kind == Kind::Volume ? (v < 0 || v > 100) : (v != 0 && v != 1)) return false;
    eng::SettingsStore* s = store();
    if (!s) return false;
    s->setInt(i.store, v);
    return true;
}

// The empty code is valid and gets stored. Its key then exists, so it overrides a file's language
// and the system is followed again.
bool ParentChoices::setLanguage(const std::string& code) {
    if (locked(Choice::Language) || !isLanguageCode(code)) return false;
    eng::SettingsStore* s = store();
    if (!s) return false;
    s->setString(info(Choice::Language).store, code);
    return true;
}

std::string systemSettingsPath() {
    // A variable that is set but empty counts as unset.
    if (const char* p = std::getenv("LATHERVALE_SYSTEM_SETTINGS"); p && *p) return p;
    return "/etc/lathervale/settings.json";
}

std::string userSettingsPath() {
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::filesystem::path(h) / ".config";
    else
        return {};
    return (base / "lathervale" / "settings.json").string();
}

// Volumes go from 0 to 100 down to 0 to 1, so 70 becomes 0.7. Kiosk mode wins over the Fullscreen
// choice. With both off the window is left as it is, so turning the choice off does not leave
// fullscreen here.
void apply(eng::Engine& engine) {
    const ParentChoices& p = choices();
    engine.setMusicVolume(p.value(Choice::MusicVolume) / 100.0f);
    engine.setEffectsVolume(p.value(Choice::EffectsVolume) / 100.0f);
    if (p.kiosk())
        engine.backend().lockFullscreen();
    else if (p.on(Choice::Fullscreen))
        engine.backend().setFullscreen(true);
    engine.setOnlineAllowed(p.on(Choice::OnlineFeatures));
}

} // namespace parents
