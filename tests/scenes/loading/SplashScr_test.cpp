/*
 * Builds a small loading-bar scene and checks when the bar hands over to the stored scene.
 * barScene defines three scenes and enters scene 1, and fill reads the bar back between frames.
 * The target is the static SplashScr::SceneNo, so a test that wants one sets it before running
 * frames; otherwise scene 0 comes in. Filling and loading are separate steps: the load needs a bar
 * that is already full when the step begins.
 */
#include "scenes/loading/SplashScr.h"

#include "eng/core/ui_image.h"
#include "support/test_world.h"

namespace {

// Scene 1 holds the bar; the others are empty targets.
struct SplashTest : lvtest::WorldTest {
    void barScene(float fill, bool withBar = true) {
        std::string bar =
            withBar ? R"(, {"name": "bar", "components": [{"type": "UIImage", "fillAmount": )" +
                          std::to_string(fill) + "}]}"
                    : "";
        // Without a bar the loader points at "gone", an object that exists but carries no UIImage,
        // so the name resolves and just the component is lacking.
        std::string ctl =
            withBar ? R"({"name": "Splash", "components": [{"type": "SplashScr", "bar": "bar"}]})"
                    : R"({"name": "Splash", "components": [{"type": "SplashScr", "bar": "gone"}]},
                                       {"name": "gone"})";
        sceneFiles({{0, lvtest::sceneJson("zero", "")},
                    {1, lvtest::sceneJson("bar", ctl + bar)},
                    {3, lvtest::sceneJson("three", "")}});
        engine->scenes().loadSceneNow(1);
    }
    float fill() { return eng::find("bar").get<eng::UIImage>().fill(); }
};

TEST_F(SplashTest, FillsInTwoHundredFramesThenLoadsTheStoredSceneOnce) {
    SplashScr::SceneNo = 3;
    barScene(0);
    frames(1);
    EXPECT_FLOAT_EQ(fill(), 0.005f);
    frames(199);
    EXPECT_EQ(fill(), 1.0f); // exactly full after 200 frames, not a hair short
    EXPECT_EQ(activeScene(), 1);
    // Frame 200 brings the fill to 200 x 0.005 = 1 and frame 201 finds it full and loads.
    frames(1);
    EXPECT_EQ(activeScene(), 3);
    EXPECT_EQ(SplashScr::SceneNo, 3) << "the target stays stored for later loads";
    frames(5);
    EXPECT_EQ(logsContaining("SCENE: loaded 3", eng::LogType::Log), 1);
}

TEST_F(SplashTest, AFullBarLoadsInTheFirstFrame) {
    SplashScr::SceneNo = 3;
    barScene(1);
    frames(1);
    EXPECT_EQ(activeScene(), 3);
}

TEST_F(SplashTest, WithoutAStoredTargetTheFirstRunGoesToSceneZero) {
    barScene(1);
    frames(1);
    EXPECT_EQ(activeScene(), 0);
}

TEST_F(SplashTest, AMissingBarImageKeepsTheBarRunningWithoutLoading) {
    SplashScr::SceneNo = 3;
    barScene(0, false);
    frames(5);
    EXPECT_EQ(activeScene(), 1);
    EXPECT_EQ(logsContaining("UIImage", eng::LogType::Exception), 0)
        << "silent for the player: no exception, so no error mail";
    // Still, a tester reading the log sees why the bar hangs, once and not every frame.
    EXPECT_EQ(logsAt("Splash' update", eng::LogType::Warning), 1);
    EXPECT_EQ(logsContaining("UIImage", eng::LogType::Warning), 1);
    // Once the bar is there, the next step carries on.
    eng::find("gone").add<eng::UIImage>().setFill(1);
    // One frame is enough because the added image is already full.
    frames(1);
    EXPECT_EQ(activeScene(), 3);
}

} // namespace
