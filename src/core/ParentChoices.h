#pragma once
// What a parent chose in the parents' corner, and what a school set for every player: the music
// and effects volumes, the language, fullscreen, online features, error reports and the parents'
// gate. A choice made in the corner is stored (and lasts); a settings file read at start, the
// system's first and then the player's own, gives the value a choice has until then, and may lock
// a choice (it then keeps the file's value and cannot be changed) or turn on kiosk mode.
//
// Settings file: a JSON object with any of "musicVolume" and "effectsVolume" (0 to 100),
// "language" (one of languageCodes()), "fullscreen", "onlineFeatures", "errorReports",
// "parentsGate" (true or false), "locked" (a list of those names) and "kiosk" (true or false).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace parents {

enum class Choice {
    MusicVolume,
    EffectsVolume,
    Language,
    Fullscreen,
    OnlineFeatures,
    ErrorReports,
    ParentsGate,
};
inline constexpr size_t kChoiceCount = 7;

/// The name of a choice in a settings file ("musicVolume").
const char* fileKey(Choice c);
/// The stored-settings key that keeps a choice made in the corner ("MusicVolume").
const char* storeKey(Choice c);
/// The languages the game offers, "" (follow the system) first.
const std::vector<std::string>& languageCodes();
bool isLanguageCode(const std::string& code);

class ParentChoices {
  public:
    static ParentChoices& instance();

    /// Forgets both files, then reads the system file and the player's one (an empty path: none;
    /// a missing file is normal). A problem gets one warning line naming the file and the key;
    /// the rest of the file still applies.
    void load(const std::string& systemFile, const std::string& userFile);

    /// A volume (0 to 100) or a switch (0 or 1): locked, the file's value; else the stored
    /// choice; else the files'; else the game's default.
    int value(Choice c) const;
    bool on(Choice c) const { return value(c) != 0; }
    /// The language to play in: this run's (--lang), else the parents' choice; "" follows the
    /// system. The one place the game's language is chosen.
    std::string language() const;
    /// The language the command line asked for this run only (never stored); "" for none.
    void setRunLanguage(const std::string& code) { runLanguage_ = code; }
    const std::string& runLanguage() const { return runLanguage_; }
    /// The language stored or set by a file, without this run's.
    std::string chosenLanguage() const;
    bool locked(Choice c) const { return locked_[index(c)]; }
    /// A settings file turned kiosk mode on: fullscreen, no quit control, Escape asks the gate.
    bool kiosk() const { return kiosk_; }

    /// Stores a choice; false (and nothing stored) when it is locked or out of range.
    bool set(Choice c, int v);
    bool setLanguage(const std::string& code);

  private:
    static size_t index(Choice c) { return static_cast<size_t>(c); }
    void readFile(const std::string& file);
    int defaultValue(Choice c) const;

    std::array<std::optional<nlohmann::json>, kChoiceCount> fromFile_;
    std::array<bool, kChoiceCount> locked_{};
    std::array<std::string, kChoiceCount> lockedBy_;
    bool kiosk_ = false;
    std::string runLanguage_;
};

inline ParentChoices& choices() {
    return ParentChoices::instance();
}

/// /etc/lathervale/settings.json, or $LATHERVALE_SYSTEM_SETTINGS when set.
std::string systemSettingsPath();
/// $XDG_CONFIG_HOME/lathervale/settings.json ($HOME/.config when XDG_CONFIG_HOME is unset);
/// empty when neither is set.
std::string userSettingsPath();

/// Puts the choices into effect: volumes, fullscreen (always in kiosk mode) and whether
/// anything may go online.
void apply(eng::Engine& engine);

} // namespace parents
