#include "effects/BlinkEyes.h"

#include "core/GameManager.h"
#include "eng/core/sprite_renderer.h"
#include "support/test_world.h"

namespace {

struct BlinkTest : lvtest::WorldTest {
    std::string eyes(const std::string& name, const std::string& fields) {
        return R"({"name": ")" + name + R"(", "components": [
                  {"type": "SpriteRenderer", "sprite": "x"},
                  {"type": "BlinkEyes", "open": "o", "close": "c")" +
               fields + "}]}";
    }
    std::string sprite(const std::string& n) {
        return eng::tryFindIncludingInactive(n)->get<eng::SpriteRenderer>().sprite;
    }
    /// The sprite of `n` on each of the next `count` frames, run-length encoded with frame counts.
    std::vector<std::pair<std::string, int>> runs(const std::string& n, int count) {
        std::vector<std::pair<std::string, int>> out;
        // Each pass runs a frame before sampling. A change of sprite opens a new run, so the
        // frames o, o, c give {o, 2} and {c, 1}.
        for (int i = 0; i < count; ++i) {
            frames(1);
            if (out.empty() || out.back().first != sprite(n)) out.push_back({sprite(n), 0});
            ++out.back().second;
        }
        return out;
    }
};

TEST_F(BlinkTest, OpenForTheTimePlusAFlickerClosedForAFlicker) {
    show(lvtest::sceneJson("s", eyes("eyes", R"(, "onOffAfterTime": 0.5)")));
    EXPECT_EQ(sprite("eyes"), "o") << "the eyes open as soon as they are enabled";
    auto r = runs("eyes", 60 * 3);
    // open 0.8 s (48 frames), closed 0.3 s (18 frames), alternating.
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0].first, "o");
    // The first and last runs are left out of the length check because the sampling window can cut
    // them short. The 180 frames hold about 48 + 18 + 48 + 18 + 48.
    for (size_t i = 1; i + 1 < r.size(); ++i) {
        EXPECT_EQ(r[i].first, i % 2 ? "c" : "o");
        EXPECT_NEAR(r[i].second, i % 2 ? 18 : 48, 1) << "run " << i;
    }
}

TEST_F(BlinkTest, ClickDrivenEyesNeverBlinkByThemselves) {
    show(lvtest::sceneJson("s", eyes("eyes", R"(, "OnOffOnClick": true)")));
    auto r = runs("eyes", 60 * 3);
    ASSERT_EQ(r.size(), 1u);
    // "x" is the scene's own sprite, so neither the open nor the closed one was ever set.
    EXPECT_EQ(r[0].first, "x");
}

TEST_F(BlinkTest, DisablingOneBlinkerStopsEveryBlinkLoopAtItsNextCheck) {
    show(lvtest::sceneJson("s", eyes("a", R"(, "onOffAfterTime": 0.2)") + "," +
                                    eyes("b", R"(, "onOffAfterTime": 0.2)")));
    frames(60);
    // The flag is checked before the disable as well, to show that disabling "a" is what raises
    // it.
    EXPECT_FALSE(GameManager::Instance().Close);
    eng::find("a").get<BlinkEyes>().setEnabled(false);
    EXPECT_TRUE(GameManager::Instance().Close);
    frames(60); // at most one more change, then both stay as they are
    auto ra = runs("a", 120), rb = runs("b", 120);
    EXPECT_EQ(ra.size(), 1u);
    EXPECT_EQ(rb.size(), 1u);
}

TEST_F(BlinkTest, StartingClearsTheStopSignalLeftByAnEarlierScene) {
    // Raised before the scene loads. If starting did not clear it, the blink loop would end at its
    // first check and give fewer than three runs.
    GameManager::Instance().Close = true;
    show(lvtest::sceneJson("s", eyes("eyes", R"(, "onOffAfterTime": 0.2)")));
    auto r = runs("eyes", 60 * 2);
    EXPECT_GE(r.size(), 3u);
}

TEST_F(BlinkTest, RandomOpenTimeIsDrawnFromTheRangeOnEachEnable) {
    show(lvtest::sceneJson(
        "s", eyes("eyes", R"(, "onOffRandomly": true, "minRange": 0.4, "maxRange": 0.6)")));
    auto& b = eng::find("eyes").get<BlinkEyes>();
    std::set<float> seen;
    // The first pass checks the value drawn at load, and each later pass the one drawn by the
    // enable before it.
    for (int i = 0; i < 20; ++i) {
        EXPECT_GE(b.onOffAfterTime, 0.4f);
        EXPECT_LE(b.onOffAfterTime, 0.6f);
        seen.insert(b.onOffAfterTime);
        b.setEnabled(false);
        b.setEnabled(true);
    }
    // Twenty draws leave room for a few repeats, while a time drawn only once would give a single
    // value.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(BlinkTest, WithoutASpriteRendererItOnlyWaits) {
    show(lvtest::sceneJson(
        "s", R"({"name": "e", "components": [{"type": "BlinkEyes", "onOffAfterTime": 0.1}]})"));
    frames(120);
    EXPECT_EQ(logsContaining("", eng::LogType::Exception), 0);
}

} // namespace
