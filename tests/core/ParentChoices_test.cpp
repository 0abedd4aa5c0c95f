// The parents' choices: a school's file before the player's, locks, kiosk mode, and the one
// line a bad file or key gets while the rest still applies.
#include "core/ParentChoices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "eng/backend/backends.h"
#include "eng/core/log.h"
#include "eng/services/engine.h"
#include "eng/services/settings_store.h"

namespace {

namespace fs = std::filesystem;
using parents::Choice;

// Runs the choices against an engine with the null backend and collects the warnings logged
// meanwhile, so a test can check both the values and what was reported.
struct ParentChoicesTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("lv-parents-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Engine> engine;
    std::vector<std::string> warnings;
    int listener = 0;
    ParentChoicesTest() {
        fs::create_directories(dir);
        engine = std::make_unique<eng::Engine>(eng::makeNullBackend());
        listener = eng::log::addListener([this](const eng::LogEntry& e) {
            if (e.type == eng::LogType::Warning) warnings.push_back(e.message);
        });
    }
    // The listener goes first because it captures this fixture. The choices object is shared
    // between tests, so loading two empty paths puts it back to its defaults while the engine
    // still exists; the files go last.
    ~ParentChoicesTest() override {
        eng::log::removeListener(listener);
        parents::choices().load("", "");
        engine.reset();
        fs::remove_all(dir);
    }
    // Returns the full path, since the warnings are expected to name the file by it.
    std::string file(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
};

TEST_F(ParentChoicesTest, DefaultsThenFilesThenTheStoredChoiceUnlessLocked) {
    auto& p = parents::choices();
    p.load("", "");
    EXPECT_EQ(p.value(Choice::MusicVolume), 100);
    EXPECT_TRUE(p.on(Choice::OnlineFeatures)) << "the plain defaults need no consent";
    EXPECT_EQ(p.language(), "");

    const auto school = file("school.json", R"({"musicVolume": 40, "effectsVolume": 50,
        "language": "fr", "locked": ["musicVolume"], "kiosk": true})");
    const auto player = file("player.json", R"({"musicVolume": 90, "effectsVolume": 70})");
    // The school's file is read first and the player's over it: effects go from 50 to 70, while
    // music stays at 40 because it is locked, and the ignored 90 earns the single warning.
    p.load(school, player);
    EXPECT_EQ(p.value(Choice::MusicVolume), 40) << "locked by the school";
    EXPECT_EQ(p.value(Choice::EffectsVolume), 70) << "the player's file comes after";
    EXPECT_EQ(p.language(), "fr");
    EXPECT_TRUE(p.kiosk());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("player.json: key 'musicVolume': is locked by " + school),
              std::string::npos)
        << warnings[0];

    // A locked choice is refused and nothing is stored, so it cannot come into force later if the
    // lock is lifted.
    EXPECT_FALSE(p.set(Choice::MusicVolume, 80));
    EXPECT_FALSE(engine->settings().hasKey("MusicVolume"));
    EXPECT_TRUE(p.set(Choice::EffectsVolume, 20));
    EXPECT_EQ(p.value(Choice::EffectsVolume), 20) << "a stored choice wins over a file";
    // Volumes run from 0 to 100, so 101 is refused.
    EXPECT_FALSE(p.set(Choice::EffectsVolume, 101));
    EXPECT_TRUE(p.setLanguage("de"));
    EXPECT_FALSE(p.setLanguage("xx"));
    // The language for this run covers the stored one without replacing it: language() gives "es"
    // while chosenLanguage() still gives "de".
    p.setRunLanguage("es");
    EXPECT_EQ(p.language(), "es") << "--lang for this run";
    EXPECT_EQ(p.chosenLanguage(), "de");
    p.setRunLanguage("");
}

TEST_F(ParentChoicesTest, EachProblemIsOneLineNamingFileAndKeyAndTheRestApplies) {
    auto& p = parents::choices();
    const auto bad = file("bad.json", R"({"musicVolume": 300, "fullscreen": "yes",
        "colour": "blue", "language": "xx", "effectsVolume": 30, "locked": ["volume", "fullscreen"],
        "kiosk": 1})");
    const auto broken = file("broken.json", R"({"musicVolume": 20,)");
    p.load(bad, broken);
    EXPECT_EQ(p.value(Choice::EffectsVolume), 30);
    EXPECT_EQ(p.value(Choice::MusicVolume), 100);
    // The lock holds although the file's value for fullscreen was rejected, and the unknown name
    // "volume" does not spoil the rest of the list.
    EXPECT_TRUE(p.locked(Choice::Fullscreen));
    EXPECT_FALSE(p.kiosk());
    // Warnings are compared by position, so their order matters: the keys of bad.json
    // alphabetically, then its locked list, then the second file.
    const std::vector<std::string> expected = {
        "key 'colour': is not a setting",
        "key 'fullscreen': must be true or false, not \"yes\"",
        "key 'kiosk': must be true or false, not 1",
        "key 'language': must be one of",
        "key 'musicVolume': must be a whole number from 0 to 100, not 300",
        "key 'locked': \"volume\" is not a setting name",
        "broken.json: is not valid JSON",
    };
    // Must stop the test on a mismatch, because the loop indexes warnings by the expected count.
    ASSERT_EQ(warnings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(warnings[i].find(expected[i]), std::string::npos) << warnings[i];
        // Of the seven warnings the first six must name bad.json and the last broken.json.
        EXPECT_NE(warnings[i].find(i + 1 < expected.size() ? bad : broken), std::string::npos);
    }
    // A file that is missing is normal and says nothing.
    warnings.clear();
    p.load((dir / "none.json").string(), "");
    EXPECT_TRUE(warnings.empty());
}

} // namespace
