/*
 * Runs a two-scene build whose intro holds a SceneSwitch component, and checks the two things it
 * does: a first launch stores sounds as 1, and scene 1 follows once the component's time is over.
 */
#include "core/SceneSwitch.h"

#include "eng/services/settings_store.h"
#include "support/test_world.h"

namespace {

struct SceneSwitchTest : lvtest::WorldTest {};

TEST_F(SceneSwitchTest, TurnsSoundOnForAFirstLaunchAndGoesHomeAfterItsTime) {
    sceneFiles({{0, lvtest::sceneJson("intro", R"({"name": "Switcher", "components": [
                                                  {"type": "SceneSwitch", "time": 2}]})")},
                {1, lvtest::sceneJson("home", "")}});
    engine->scenes().loadSceneNow(0);
    EXPECT_EQ(eng::settings().getInt("sounds"), 0);
    frames(1);
    EXPECT_EQ(eng::settings().getInt("sounds"), 1);
    // Frame 119 still shows the intro and frame 121 shows home, which brackets a time of 2 at 60
    // frames a second.
    frames(118);
    EXPECT_EQ(activeScene(), 0);
    frames(2);
    EXPECT_EQ(activeScene(), 1);
}

TEST_F(SceneSwitchTest, KeepsTheSoundOffThePlayerChose) {
    sceneFiles({{0, lvtest::sceneJson("intro", R"({"name": "Switcher", "components": [
                                                  {"type": "SceneSwitch", "time": 2}]})")},
                {1, lvtest::sceneJson("home", "")}});
    // An unset key also reads 0, so the component has to tell a stored 0 from a missing entry.
    eng::settings().setInt("sounds", 0);
    engine->scenes().loadSceneNow(0);
    frames(1);
    EXPECT_EQ(eng::settings().getInt("sounds"), 0);
}

TEST_F(SceneSwitchTest, ZeroTimeSwitchesOnTheFirstFrames) {
    sceneFiles({{0, lvtest::sceneJson("intro", R"({"name": "Switcher", "components": [
                                                  {"type": "SceneSwitch"}]})")},
                {1, lvtest::sceneJson("home", "")}});
    engine->scenes().loadSceneNow(0);
    frames(2);
    EXPECT_EQ(activeScene(), 1);
}

} // namespace
