/*
 * Checks which language the game shows and when a changed choice takes effect. The first test
 * passes a command line value, a stored value and the system's list straight to languages::Choose;
 * the second installs the choice in a game world, changes the stored setting and reads a label
 * after each scene load.
 */
#include "core/Languages.h"

#include <gtest/gtest.h>

#include "eng/core/text_mesh.h"
#include "eng/core/translations.h"
#include "eng/core/world.h"
#include "support/test_world.h"

TEST(Languages, CommandLineThenParentsChoiceThenSystemThenEnglish) {
    // The system list is tried in order: sv_SE has no translation, so pt_PT is next and gives
    // pt_BR. An unknown command line value such as "klingon" ends in English and does not fall
    // back to the stored "ar".
    struct Case {
        std::string commandLine, stored;
        std::vector<std::string> system;
        std::string shown;
    } cases[] = {
        {"", "", {}, "en"},
        {"", "", {"de_DE.UTF-8"}, "de"},
        {"", "", {"sv_SE", "pt_PT"}, "pt_BR"},
        {"", "", {"sv_SE"}, "en"},
        {"", "ar", {"de_DE"}, "ar"}, // the parents' choice over the system's
        {"", "xx", {"de_DE"}, "en"}, // a stored value the game does not know: English
        {"zh_CN", "ar", {"de_DE"}, "zh_CN"},
        {"klingon", "ar", {"de_DE"}, "en"},
        {"en", "hi", {}, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languages::Choose(c.commandLine, c.stored, c.system), c.shown)
            << c.commandLine << "|" << c.stored;
}

namespace {
struct LanguageWorld : lvtest::WorldTest {
    LanguageWorld() : WorldTest(lvtest::WorldSetup::shippedScenes()) {}
    // The translations are shared by the whole process, so a language left set would reach later
    // tests.
    ~LanguageWorld() override { eng::Translations::instance().reset(); }
    std::string loadingText() {
        // Loads the scene afresh on each call, because a changed setting shows only after a load.
        engine->scenes().loadSceneNow(2);
        return eng::find("LoadingText").get<eng::TextMesh>().text;
    }
};
} // namespace

TEST_F(LanguageWorld, TheParentsChoiceIsReadWheneverASceneLoads) {
    eng::setAssetRoot(LV_BUILT_ASSETS);
    languages::Install("", false);
    EXPECT_EQ(loadingText(), "Loading...");
    settings().setString(languages::kSettingKey, "de");
    EXPECT_EQ(loadingText(), "L\u00e4dt...");
    // An empty string counts as no choice, so the German text goes away again.
    settings().setString(languages::kSettingKey, "");
    EXPECT_EQ(loadingText(), "Loading...");
    languages::Install("fr", false); // --lang holds whatever is stored
    settings().setString(languages::kSettingKey, "de");
    EXPECT_EQ(loadingText(), "Chargement...");
}
