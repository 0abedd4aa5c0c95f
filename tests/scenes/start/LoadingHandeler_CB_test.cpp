/*
 * Runs the start scene's loader from an empty bar to the next scene and checks each gate on the
 * way. startScene assembles the scene from JSON, fillUp steps frames until the bar is full, and
 * the tests then move time on or tap. The order is fixed: the bar fills, a 3 s pause follows, the
 * tap group replaces the loading group, and a tap or 10 more seconds lets the loaded scene in. The
 * banner tests also depend on static ad objects that outlive a scene, so they clean up between
 * rounds.
 */
#include "scenes/start/LoadingHandeler_CB.h"

#include <cmath>
#include <set>

#include "ads/AssignAdIds_CB.h"
#include "ads/IntitializeOrvaneAds_CB.h"
#include "eng/core/text_mesh.h"
#include "eng/core/ui_image.h"
#include "eng/services/ads/ad_networks.h"
#include "support/test_world.h"

namespace {

struct LoaderTest : lvtest::WorldTest {
    // Start scene with its loader; the ad configuration is the last root because it moves to
    // the kept-across-loads scene as it wakes.
    void startScene(const std::string& loaderExtra = "", float startFill = 0.4f,
                    int showBanner = 1) {
        // loaderExtra lands after the default keys of the loader. A test that passes sceneIndex
        // again therefore writes the key twice and relies on the later value winning, as with 5
        // replacing 1 in the failing-target test.
        std::string objects = R"(
          {"name": "Loader", "components": [
             {"type": "LoadingHandeler_CB", "sceneIndex": 1, "slider": "Slider",
              "sliderText": "Percent", "loadingGameObject": "Loading",
              "TapToContinueGameObject": "Tap")" +
                              loaderExtra + R"(},
             {"type": "UIButton", "size": [12.8, 7.2], "onClickTargets": ["Loader"],
              "onClickMethods": ["LoadNextScene"]}]},
          {"name": "Slider", "components": [{"type": "UIImage", "fillAmount": )" +
                              std::to_string(startFill) + R"(}]},
          {"name": "Percent", "components": [{"type": "UIText", "text": "?"}]},
          {"name": "Loading"},
          {"name": "Tap", "active": false},
          {"name": "AdIds", "components": [{"type": "AssignAdIds_CB", "showBanner": )" +
                              std::to_string(showBanner) +
                              R"(}, {"type": "IntitializeOrvaneAds_CB"}]})";
        sceneFiles({{0, lvtest::sceneJson("start", objects)},
                    {1, lvtest::sceneJson("home", R"({"name": "HomeMarker"})")}});
        engine->scenes().loadSceneNow(0);
    }
    // The lookup has to include inactive objects because "Tap" starts switched off. The result is
    // dereferenced unchecked, so the name must exist in the scene.
    eng::Object& obj(const std::string& n) { return *eng::tryFindIncludingInactive(n); }
    float fill() { return obj("Slider").get<eng::UIImage>().fill(); }
    std::string percent() { return obj("Percent").get<eng::UIText>().text; }
    bool full() { return fill() >= 1; }
    /// Runs frames until the bar is full; returns how many bar steps it took.
    int fillUp(std::set<std::string>* labels = nullptr) {
        int steps = 0;
        float last = fill();
        // The cap of 2000 frames ends the loop when the bar is stuck. Reaching it is not a failure
        // here, so callers notice it through their own later checks.
        for (int i = 0; i < 2000 && !full(); ++i) {
            frames(1);
            if (labels) labels->insert(percent());
            // Frames that leave the bar unchanged are not counted, so the result is the number of
            // visible steps. The 1e-6 leaves room for float rounding in a step of exactly 0.01.
            if (fill() != last) {
                EXPECT_LE(fill() - last, 0.01f + 1e-6f) << "one step adds at most 1%";
                last = fill();
                ++steps;
            }
        }
        return steps;
    }
};

TEST_F(LoaderTest, BarFillsInAtLeastAHundredStepsAndNeverShowsMoreThanAHundredPercent) {
    startScene();
    frames(1);
    // The scene file sets 0.4, so a zero here shows that the loader reset the bar itself.
    EXPECT_EQ(fill(), 0) << "the bar starts empty whatever the scene had";
    std::set<std::string> labels;
    int steps = fillUp(&labels);
    EXPECT_GE(steps, 100);
    EXPECT_EQ(percent(), "100%");
    for (auto& l : labels) {
        ASSERT_EQ(l.back(), '%') << l;
        EXPECT_LE(std::stoi(l), 100) << l;
    }
}

TEST_F(LoaderTest, HoldsTheLoadedSceneUntilTenSecondsAfterTheTapGroupShows) {
    startScene();
    fillUp();
    // The times add up from the full bar: 2.9 s is just before the 3 s pause ends and 3.1 s just
    // after. Another 9.8 s makes 12.9 s, short of 3 + 10 = 13 s, and the last 0.3 s passes it at
    // 13.2 s.
    seconds(2.9f);
    EXPECT_TRUE(obj("Loading").activeSelf()) << "3 s pause after the bar is full";
    EXPECT_FALSE(obj("Tap").activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(obj("Loading").activeSelf());
    EXPECT_TRUE(obj("Tap").activeSelf());
    EXPECT_TRUE(obj("Loader").get<eng::UIButton>().enabled());
    seconds(9.8f);
    EXPECT_EQ(activeScene(), 0) << "the loaded scene does not come in by itself";
    seconds(0.3f);
    EXPECT_EQ(activeScene(), 1);
    EXPECT_NE(eng::tryFind("HomeMarker"), nullptr);
}

TEST_F(LoaderTest, ATapOnceTheBarIsDoneLetsTheSceneInAtOnce) {
    startScene();
    fillUp();
    seconds(3.1f);
    // At 3.1 s the tap group has just appeared, so the automatic load is still almost 10 s away
    // and the scene change must come from the tap.
    tap(obj("Loader"));
    frames(1);
    EXPECT_EQ(activeScene(), 1);
}

TEST_F(LoaderTest, ATapBeforeTheBarIsFullDoesNothing) {
    startScene();
    frames(30);
    // The button stays disabled until the tap group shows, which is why this tap has no effect.
    EXPECT_FALSE(obj("Loader").get<eng::UIButton>().enabled());
    tap(obj("Loader"));
    frames(3);
    EXPECT_EQ(activeScene(), 0);
    EXPECT_LT(fill(), 1);
    EXPECT_TRUE(obj("Loading").activeSelf());
}

TEST_F(LoaderTest, HidesTheBannerAtStartAndShowsItOnTheWayOutOnlyInShowMode) {
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        startScene("", 0.4f, mode);
        auto& ads = *AssignAdIds_CB::instance;
        // As if an earlier screen had shown it.
        IntitializeOrvaneAds_CB::_instance->IsInitialized = true;
        // The banner is requested before the first frame so that the loader has something to hide.
        // In mode 0 the state stays "none", which tells a banner that was never created from one
        // that was hidden.
        ads.ShowBanner();
        auto banner = [&] { return engine->ads().b().bannerState(); };
        frames(1);
        EXPECT_EQ(banner(), mode == 1 ? "hidden" : "none");
        fillUp();
        seconds(3.1f);
        tap(obj("Loader"));
        frames(1);
        EXPECT_EQ(activeScene(), 1);
        EXPECT_EQ(banner(), mode == 1 ? "shown" : "none") << "no show call in hide mode";
        // The engine (and its banner) outlives this run; a fresh run starts without one.
        engine->ads().b().destroyBanner(IntitializeOrvaneAds_CB::bannerView);
        // The static ad objects would carry over into the second mode. The banner is destroyed
        // first because that call still needs the stored bannerView.
        eng::resetRunState();
        frames(1);
    }
}

TEST_F(LoaderTest, CrossPromotionVariantLoadsNothingAndLeavesTheBar) {
    startScene(R"(, "IsForCrossPromotion": true)");
    frames(1);
    EXPECT_FALSE(engine->scenes().busy()) << "no load was started";
    // 1200 frames are 20 s, longer than the 13 s of waiting in a normal run, so a load that was
    // merely late would show up.
    frames(60 * 20);
    EXPECT_EQ(activeScene(), 0);
    EXPECT_FLOAT_EQ(fill(), 0.4f);
    EXPECT_EQ(percent(), "?");
    EXPECT_TRUE(obj("Loading").activeSelf());
    EXPECT_FALSE(obj("Tap").activeSelf());
}

TEST_F(LoaderTest, LoadsByNameWhenToldTo) {
    // Index 7 has no scene, so arriving in scene 1 proves that the name "S1" was used.
    startScene(R"(, "sceneUnloking": 0, "sceneName": "S1", "sceneIndex": 7)");
    fillUp();
    seconds(13.2f);
    EXPECT_EQ(activeScene(), 1);
}

TEST_F(LoaderTest, ATargetThatCannotLoadStopsWithAClearError) {
    startScene(R"(, "sceneIndex": 5)");
    frames(30);
    EXPECT_EQ(logsContaining("cannot load the next scene", eng::LogType::Error), 1);
    // The second count after another 20 s shows that the error is reported once and that the load
    // is not retried with a new message each time.
    frames(60 * 20);
    EXPECT_EQ(activeScene(), 0);
    EXPECT_EQ(logsContaining("cannot load the next scene", eng::LogType::Error), 1);
}

} // namespace
