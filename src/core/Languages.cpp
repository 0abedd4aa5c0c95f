/*
 * Decides which shipped language the texts use. Install gives the translations a chooser that
 * gathers the parents' choice and the system's list and passes them to Choose, so a changed choice
 * counts the next time the chooser is called.
 */
#include "core/Languages.h"

#include "core/ParentChoices.h"

#include <algorithm>

#include "eng/core/log.h"
#include "eng/core/platform.h"
#include "eng/core/translations.h"
#include "eng/services/settings_store.h"

namespace languages {

const std::vector<std::string>& Shipped() {
    static const std::vector<std::string> list{"en",    "de", "fr", "es",
                                               "pt_BR", "ar", "hi", "zh_CN"};
    return list;
}

std::string Choose(const std::string& commandLine, const std::string& stored,
                   const std::vector<std::string>& system) {
    auto shipped = [](const std::string& code) {
        return std::find(Shipped().begin(), Shipped().end(), code) != Shipped().end();
    };
    // A non-empty code settles the matter even when it is not shipped: "xx" gives "en", and
    // neither the stored choice nor the system's list is consulted.
    if (!commandLine.empty()) return shipped(commandLine) ? commandLine : "en";
    if (!stored.empty()) return shipped(stored) ? stored : "en";
    std::string best = eng::matchLanguage(system, Shipped());
    return best.empty() ? "en" : best;
}

void Install(const std::string& commandLine, bool followSystem) {
    auto& t = eng::Translations::instance();
    t.reset();
    if (!commandLine.empty() && Choose(commandLine, "", {}) != commandLine)
        eng::log::warning("I18N: no language '" + commandLine + "'; the texts stay English");
    t.setChooser([commandLine, followSystem] {
        // The parents' choice, or what a settings file set or locked for it.
        std::string stored = parents::choices().chosenLanguage();
        std::vector<std::string> system;
        // Asks the platform only when its answer can matter, since Choose returns before reaching
        // the list otherwise.
        if (followSystem && commandLine.empty() && stored.empty())
            system = eng::platform().preferredLanguages();
        return Choose(commandLine, stored, system);
    });
    t.refresh();
}

} // namespace languages
