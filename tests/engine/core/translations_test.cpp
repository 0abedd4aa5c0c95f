/*
 * Checks the message catalogues: loading one from the assets' locale folder, falling back to
 * English, and showing scene and template texts in the chosen language. Further tests cover
 * matching wanted languages to shipped ones, reading environment variables and filling
 * placeholders. The translations object is one shared instance, so the fixture resets it before
 * and after each test and points the asset root at a directory of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "eng/core/assets.h"
#include "eng/core/platform.h"
#include "eng/core/text_mesh.h"
#include "eng/core/translations.h"
#include "engine/core/mo_bytes.h"
#include "engine/core/scene_loader.h"
#include "engine/core/test_support.h"

using namespace eng;

namespace {
struct TranslationsTest : ::testing::Test, test::EngineFixture {
    // The test's name in the path keeps the tests of one run from sharing a directory.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("lv-i18n-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Members are initialised before the constructor body runs, so this holds the root from before
    // the change.
    std::string saved = assetRoot();
    Translations& t = Translations::instance();

    TranslationsTest() {
        std::filesystem::create_directories(root / "locale");
        setAssetRoot(root.string());
        t.reset();
    }
    ~TranslationsTest() override {
        t.reset();
        setAssetRoot(saved);
        std::filesystem::remove_all(root);
    }
    // Binary mode keeps the catalogue's bytes exactly as given.
    void file(const std::string& name, const std::string& bytes) {
        std::ofstream(root / "locale" / name, std::ios::binary) << bytes;
    }
};
} // namespace

TEST_F(TranslationsTest, UsesACatalogueFromTheAssetsAndFallsBackToEnglish) {
    file("de.mo",
         test::moBytes({{"Play", "Spielen"}, {"What is %s plus %s?", "Wie viel ist %s plus %s?"}}));
    EXPECT_EQ(t.use("de"), "de");
    EXPECT_EQ(tr("Play"), "Spielen");
    EXPECT_TRUE(t.has("Play"));
    EXPECT_EQ(tr("Later"), "Later"); // no translation: the English text, never an empty one
    EXPECT_FALSE(t.has("Later"));
    // The generation must rise when the language changes, which lets a holder of translated text
    // notice that its copy is out of date.
    unsigned g = t.generation();
    EXPECT_EQ(t.use("en"), "en");
    EXPECT_EQ(tr("Play"), "Play");
    EXPECT_GT(t.generation(), g);
}

TEST_F(TranslationsTest, AMissingOrDamagedCatalogueCostsOneLogLineAndShowsEnglish) {
    file("fr.mo", "\xde\x12\x04\x95 cut short");
    // `fr` has a damaged file, while `hi` and `../secrets` have none in the locale folder. Three
    // rounds of asking must still leave one warning for each, so a failure is remembered by name.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.use("fr"), "en");
        EXPECT_EQ(t.use("hi"), "en");
        EXPECT_EQ(t.use("../secrets"), "en");
    }
    EXPECT_EQ(tr("Play"), "Play");
    EXPECT_EQ(logsContaining("I18N: no catalogue for 'fr'", LogType::Warning), 1);
    EXPECT_EQ(logsContaining("I18N: no catalogue for 'hi'", LogType::Warning), 1);
    EXPECT_EQ(logsContaining("I18N: no catalogue for '../secrets'", LogType::Warning), 1);
}

TEST_F(TranslationsTest, ScenesAndTemplateCopiesShowTheirLoadsLanguage) {
    file("de.mo", test::moBytes({{"Play", "Spielen"}}));
    std::string lang = "en";
    // The chooser reads `lang` by reference, so assigning a new value and calling refresh is
    // enough to switch.
    t.setChooser([&] { return lang; });
    const char* json = R"({"name":"T","objects":[{"name":"a","children":[
        {"name":"b","active":false,"components":[{"type":"TextMesh","text":"Play"}]}]}]})";
    auto text = [](Object& root) { return root.child(0).get<TextMesh>().text; };
    // Templates keep the English message id, so a copy made after a change shows the new language.
    auto tmpl =
        buildTemplateFromJson(R"({"name":"p","components":[{"type":"UIText","text":"Play"}]})",
                              "p.json", [](const std::string&) -> Object& { throw 0; });
    lang = "de";
    t.refresh();
    // The template lookup only throws, as neither JSON text names a template.
    auto scene = buildSceneFromJson(json, "t.json", [](const std::string&) -> Object& { throw 0; });
    // The text sits on an inactive child and is translated all the same.
    translateShownTexts(*scene->roots[0]);
    EXPECT_EQ(text(*scene->roots[0]), "Spielen");
    // The switch to German has not touched the template: its text is still the message id that
    // later copies are translated from.
    EXPECT_EQ(tmpl->get<UIText>().text, "Play");
    translateShownTexts(*tmpl);
    EXPECT_EQ(tmpl->get<UIText>().text, "Spielen");
}

TEST(Translations, MatchesWantedLanguagesToTheShippedOnes) {
    const std::vector<std::string> shipped{"en", "de", "pt_BR", "zh_CN", "ar"};
    // Encoding and modifier suffixes are dropped, and neither letter case nor the choice of "-" or
    // "_" matters. C and POSIX match nothing here, and an empty string means that no wanted
    // language is shipped.
    struct Case {
        std::vector<std::string> wanted;
        std::string best;
    } cases[] = {
        {{"de_DE.UTF-8"}, "de"},
        {{"de-AT"}, "de"},
        {{"pt_BR.utf8@euro"}, "pt_BR"},
        {{"pt_PT"}, "pt_BR"}, // the same language in another region
        {{"pt"}, "pt_BR"},
        {{"zh-CN"}, "zh_CN"},
        {{"ZH_cn"}, "zh_CN"},
        {{"C.UTF-8", "POSIX", "sv_SE", "ar_EG"}, "ar"}, // the first one shipped wins
        {{"sv_SE", "nb_NO"}, ""},
        {{""}, ""},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchLanguage(c.wanted, shipped), c.best) << ::testing::PrintToString(c.wanted);
}

TEST(Translations, ReadsTheEnvironmentAsGettextDoes) {
    // Static, so the lambda can use it without a capture. The pointers it returns stay valid until
    // `env` is next assigned.
    static std::map<std::string, std::string> env;
    auto lookup = [](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. The LANGUAGE list is split at its
    // colons, empty entries are skipped, and the locale's own language follows: "pt_BR:pt::en"
    // with hi_IN gives four.
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> languages;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES"}}, {"es_ES"}},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "de_DE"}}, {"de_DE"}},
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, {"fr_FR"}}, // an empty variable counts as unset
        {{{"LANGUAGE", "pt_BR:pt::en"}, {"LANG", "hi_IN"}}, {"pt_BR", "pt", "en", "hi_IN"}},
    };
    for (const auto& c : cases) {
        env = c.env;
        EXPECT_EQ(languagesFromEnvironment(lookup), c.languages);
    }
}

TEST(Translations, FillsPlacesInOrderOrByNumber) {
    // "%s" takes the next argument, "%2$s" the second one by number, and "%%" is a plain percent
    // sign. A lone "%" at the end and the unsupported "%d" stay as written.
    struct Case {
        const char* pattern;
        std::string out;
    } cases[] = {
        {"What is %s plus %s?", "What is 1 plus 2?"},
        {"%2$s und %1$s", "2 und 1"},
        {"%s%% done", "1% done"},
        {"%s %s %s", "1 2 "}, // a place without its argument stays empty
        {"100%", "100%"},
        {"%d", "%d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fill(c.pattern, {"1", "2"}), c.out) << c.pattern;
}
