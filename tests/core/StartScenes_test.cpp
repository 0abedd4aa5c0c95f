// The start, home, loading-bar and minimal chain scenes as shipped: they load without errors
// and hold every object, child and component that their controllers look up.
#include <set>

#include "core/PositionScr.h"
#include "eng/core/animator.h"
#include "eng/core/audio_source.h"
#include "eng/core/particle_system.h"
#include "eng/core/tap_button.h"
#include "eng/core/ui_image.h"
#include "scenes/home/MainScr.h"
#include "scenes/loading/SplashScr.h"
#include "scenes/start/LoadingHandeler_CB.h"
#include "support/test_world.h"

namespace {

struct ShippedScenes : lvtest::WorldTest {
    // Goes through the shipped build list and runs two frames, so that start-up code has logged
    // its troubles before the scan. The loop covers the whole captured log, so an error from
    // reading the build list fails the test as well.
    void load(int index) {
        engine->scenes().loadBuildList();
        engine->scenes().loadSceneNow(index);
        frames(2);
        for (auto& e : logs)
            EXPECT_TRUE(e.type != eng::LogType::Error && e.type != eng::LogType::Exception)
                << "scene " << index << ": " << e.message << " " << e.trace;
    }
    // Finds inactive objects too, since the scenes ship with hidden parts. A missing one throws
    // with its name, which ends the test there instead of dereferencing null.
    eng::Object& obj(const std::string& n) {
        eng::Object* o = eng::tryFindIncludingInactive(n);
        if (!o) throw eng::SceneError("no object " + n);
        return *o;
    }
};

TEST_F(ShippedScenes, StartSceneLoaderIsWiredToItsBarGroupsAndButton) {
    load(0);
    auto& loader = obj("LoadingHandeler").get<LoadingHandeler_CB>();
    EXPECT_EQ(loader.sceneUnloking, SceneUnlocking::FromSceneIndex);
    EXPECT_EQ(loader.sceneIndex, 1);
    EXPECT_TRUE(loader.slider);
    EXPECT_TRUE(loader.sliderText);
    EXPECT_TRUE(loader.loadingGameObject->activeSelf());
    EXPECT_FALSE(loader.TapToContinueGameObject->activeSelf());
    auto& button = obj("LoadingHandeler").get<eng::UIButton>();
    // Stops the test unless exactly one method is bound, because the next lines read entry 0.
    ASSERT_EQ(button.onClickMethods.size(), 1u);
    EXPECT_EQ(button.onClickMethods[0], "LoadNextScene");
    EXPECT_EQ(button.onClickTargets[0].get(), &obj("LoadingHandeler"));
}

TEST_F(ShippedScenes, HomeSceneHoldsWhatItsControllerNeeds) {
    load(1);
    EXPECT_EQ(eng::activeSceneName(), "Scene1");
    auto& home = obj("Controller").get<MainScr>();
    // Calls whose result is dropped are here for the lookup itself: the component or child has to
    // exist at exactly this place, for instance the animator on the second child of Baby's first
    // child.
    home.Mom->get<PositionScr>();
    EXPECT_TRUE(home.Mom->child(1).get<eng::Animator>().enabled());
    home.Baby->get<PositionScr>();
    home.Baby->child(1);
    home.Baby->child(0).child(1).get<eng::Animator>();
    obj("logo").get<PositionScr>();
    obj("playbtn").get<eng::UIButton>();
    obj("setting").get<eng::TapButton>();
    EXPECT_EQ(obj("setting").get<eng::TapButton>().itemNumber, 1);
    obj("setting").child(0).get<PositionScr>();
    for (const char* player : {"AppSnd", "Sndclick", "effclick", "moveclick", "taskCompPar"})
        obj(player).get<eng::AudioSource>();
    obj("taskCompPar").get<eng::ParticleSystem>();
    // The loading panel carries a bar that loads the stored target.
    auto& panel = *home.loadingPnale;
    EXPECT_FALSE(panel.activeSelf());
    panel.get<SplashScr>().bar->get<eng::UIImage>();
}

TEST_F(ShippedScenes, HomePlayControlStartsThePlayOperations) {
    load(1);
    auto& button = obj("playbtn").get<eng::UIButton>();
    // Targets and methods are parallel lists joined by index, so unequal lengths could make the
    // loop read past the shorter one.
    ASSERT_EQ(button.onClickTargets.size(), button.onClickMethods.size());
    std::set<std::string> bound;
    for (size_t i = 0; i < button.onClickTargets.size(); ++i) {
        ASSERT_TRUE(button.onClickTargets[i]) << button.onClickMethods[i];
        bound.insert(button.onClickMethods[i]);
    }
    // Looks for Play among the bound names, so further bindings on the button do not fail the
    // test.
    EXPECT_TRUE(bound.count("Play"));
}

// The drying, ironing and final scenes go on through their reward pop-ups (tests/scenes/).
TEST_F(ShippedScenes, LoadingBarSceneHasItsBar) {
    load(2);
    // Taken as a raw pointer so that an unset reference ends the test at the assert, before the
    // image lookup uses it.
    eng::Object* bar = obj("Splash").get<SplashScr>().bar.get();
    ASSERT_NE(bar, nullptr) << "the controller's bar is set";
    EXPECT_NE(bar->tryGet<eng::UIImage>(), nullptr) << bar->name() << " carries the bar's image";
}

} // namespace
