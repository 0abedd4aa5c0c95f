// Every scene of the build and every template (the pop-ups) loaded in every shipped language:
// no error, and no shown text left in English where the English text is a message without a
// translation. The texts the code sets from the catalogues (toasts, the swipe words, the ad
// screens) are checked message by message by i18n.catalogues.
#include <filesystem>
#include <map>
#include <set>

#include "core/Languages.h"
#include "eng/core/lifecycle.h"
#include "eng/core/translations.h"
#include "eng/core/type_registry.h"
#include "support/test_world.h"

namespace {

using Texts = std::map<std::string, std::string>; // "scene|object path|Type.field" -> text

void collect(const eng::Object& o, const std::string& where, Texts& out) {
    for (auto& c : o.components())
        for (const eng::FieldInfo& f : c->type().fields)
            if (f.shownText)
                if (auto v = f.get(*c); v.is_string())
                    out[where + "|" + o.path() + "|" + c->type().name + "." + f.name] = v;
    for (auto& child : o.children())
        collect(*child, where, out);
}

bool hasLetter(const std::string& s) {
    for (unsigned char ch : s)
        if (std::isalpha(ch) || ch >= 0x80) return true;
    return false;
}

std::vector<std::string> templateNames() {
    std::vector<std::string> out;
    for (auto& e :
         std::filesystem::directory_iterator(std::string(LV_ASSET_DIR) + "/scenes/templates"))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct AllLanguages : lvtest::WorldTest {
    AllLanguages() : WorldTest(setup()) {}
    static lvtest::WorldSetup setup() {
        lvtest::WorldSetup s; // settings in a folder of its own, as in the game
        s.buildList = true;
        return s;
    }
    ~AllLanguages() override { eng::Translations::instance().reset(); }

    // What every scene and template shows in `lang`, loaded as the game loads them.
    Texts load(const std::string& lang) {
        restart();
        eng::setAssetRoot(LV_BUILT_ASSETS); // the compiled catalogues are in the build's copy
        languages::Install(lang, false);
        Texts out;
        const int scenes = static_cast<int>(engine->scenes().buildList().size());
        for (int i = 0; i < scenes; ++i) {
            engine->scenes().loadSceneNow(i);
            frames(2);
            const std::string where = "scene " + std::to_string(i);
            for (auto& r : engine->scenes().activeScene()->roots)
                collect(*r, where, out);
        }
        for (auto& e : logs)
            EXPECT_TRUE(e.type != eng::LogType::Error && e.type != eng::LogType::Exception)
                << lang << ": " << e.message << " " << e.trace;
        logs.clear();
        // Pop-ups made at run time (the gate) and every other template, copied as the code
        // copies them; a template's own controller may miss the scene it was made for, so only
        // its texts count here.
        for (const std::string& name : templateNames()) {
            eng::Object& copy = eng::instantiate(eng::templateObject(name)); // awake has run
            collect(copy, "template " + name, out);
            eng::destroy(copy);
            frames(1);
        }
        logs.clear();
        return out;
    }
};

TEST_F(AllLanguages, EveryShownTextOfEveryScenePopUpAndTemplateIsTranslated) {
    const Texts english = load("en");
    ASSERT_GT(english.size(), 50u);
    for (const std::string& lang : languages::Shipped()) {
        if (lang == "en") continue;
        const Texts shown = load(lang);
        ASSERT_EQ(eng::Translations::instance().language(), lang) << "no catalogue for " << lang;
        int translated = 0;
        for (const auto& [place, en] : english) {
            auto it = shown.find(place);
            if (it == shown.end() || !hasLetter(en)) continue;
            const bool message = eng::Translations::instance().has(en);
            EXPECT_FALSE(it->second == en && !message)
                << lang << ": \"" << en << "\" at " << place << " has no translation";
            EXPECT_FALSE(it->second.empty()) << lang << ": empty text at " << place;
            translated += it->second != en;
        }
        // Most texts change; the ones that stay (the game's name, "x2") are messages all the same.
        EXPECT_GT(translated, 40) << lang;
    }
}

} // namespace
