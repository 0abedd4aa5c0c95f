#include "effects/BgSoundScript.h"

#include "eng/core/audio_source.h"
#include "support/test_world.h"

namespace {

struct BgSoundTest : lvtest::WorldTest {
    const std::string music = R"({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Sound/bgm", "loop": true, "playOnAwake": true},
        {"type": "BgSoundScript"}]})";
    // Walks all loaded objects because a lookup by name gives a single object and would hide a
    // duplicate.
    int copies() {
        int n = 0;
        eng::internal::forEachLoadedObject([&](eng::Object& o) {
            n += o.name() == "Music";
            return true;
        });
        return n;
    }
};

TEST_F(BgSoundTest, MusicSurvivesSceneLoadsAndIsNeverDoubled) {
    sceneFiles({{0, lvtest::sceneJson("a", music)}, {1, lvtest::sceneJson("b", "")}});
    engine->scenes().loadSceneNow(0);
    frames(1);
    auto* source = &eng::find("Music").get<eng::AudioSource>();
    eng::loadScene(1);
    frames(2);
    EXPECT_EQ(activeScene(), 1);
    ASSERT_NE(eng::tryFind("Music"), nullptr);
    EXPECT_TRUE(source->isPlaying());
    eng::loadScene(0);
    frames(2);
    EXPECT_EQ(copies(), 1);
    // The same address means the first source was kept and the reloaded scene's copy was dropped.
    EXPECT_EQ(&eng::find("Music").get<eng::AudioSource>(), source);
}

} // namespace
