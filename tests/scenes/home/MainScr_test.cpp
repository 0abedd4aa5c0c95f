/*
 * Runs the home screen's controller in a small scene written as JSON and checks it by the clock.
 * The tests step frames or seconds, then read positions, scales and active flags, so their numbers
 * follow one timeline: characters walk in, the logo drops, the play control pops up, and then the
 * idle loops run. Others send the controller taps and messages, or call its static sound
 * functions, which find their players by object name. GameManager, SplashScr::SceneNo and the
 * clips MainScr keeps are shared state that lives outside the scene, so tests set what they depend
 * on first.
 */
#include "scenes/home/MainScr.h"

#include <cmath>
#include <functional>
#include <set>

#include "core/GameManager.h"
#include "eng/core/animator.h"
#include "eng/core/audio_source.h"
#include "eng/core/particle_system.h"
#include "eng/core/tap_button.h"
#include "eng/core/translations.h"
#include "scenes/loading/SplashScr.h"
#include "support/test_world.h"

namespace {

// Kept apart from the scene so that home(false) can leave the players out. Only taskCompPar names
// its clip here; the other four get theirs from the sound functions.
const char* kPlayers = R"(
  {"name": "AppSnd", "components": [{"type": "AudioSource"}]},
  {"name": "Sndclick", "components": [{"type": "AudioSource"}]},
  {"name": "effclick", "components": [{"type": "AudioSource"}]},
  {"name": "moveclick", "components": [{"type": "AudioSource"}]},
  {"name": "taskCompPar", "components": [{"type": "AudioSource", "clip": "Sound/taskComplete"},
                                         {"type": "ParticleSystem"}]})";

struct HomeTest : lvtest::WorldTest {
    // Objects that move start at their initialPosition, so a test can tell a move that has not
    // begun from one that is over. The play control starts at scale 0 and the excited pose
    // inactive, as the entrance expects.
    void home(bool withPlayers = true) {
        std::string objects = R"(
          {"name": "Controller", "components": [{"type": "MainScr", "Mom": "Mom", "Baby": "Baby",
                                                 "loadingPnale": "Panel"}]},
          {"name": "Mom", "pos": [8, -1], "components": [
              {"type": "PositionScr", "initialPosition": [8, -1], "targetPosition": [4, -1]}],
           "children": [{"name": "shadow"}, {"name": "body", "components": [{"type": "Animator"}]}]},
          {"name": "Baby", "pos": [-8, -2], "components": [
              {"type": "PositionScr", "initialPosition": [-8, -2], "targetPosition": [-4, -2]}],
           "children": [
              {"name": "calm", "children": [{"name": "eyes"}, {"name": "walker", "components": [{"type": "Animator"}]}]},
              {"name": "excited", "active": false}]},
          {"name": "logo", "pos": [0, 5], "components": [
              {"type": "PositionScr", "initialPosition": [0, 5], "targetPosition": [0, 2.2]}]},
          {"name": "playbtn", "scale": [0, 0]},
          {"name": "setting", "pos": [5.8, 3], "components": [
              {"type": "BoxCollider2D", "size": [1, 1]},
              {"type": "TapButton", "targetObject": "Controller", "ActionUp": "settingPop", "itemNumber": 1}],
           "children": [{"name": "popup", "pos": [0, 6], "components": [
              {"type": "PositionScr", "initialPosition": [0, 6], "targetPosition": [0, -3]}]}]},
          {"name": "Panel", "active": false})";
        // The object list above ends without a comma, so one is added before the players are
        // joined on.
        if (withPlayers) objects += std::string(",") + kPlayers;
        show(lvtest::sceneJson("Scene1", objects), 1);
    }
    // There is no null check, so the name must exist in the scene; after a rename, ask for the new
    // name.
    eng::Object& obj(const std::string& n) { return *eng::tryFindIncludingInactive(n); }
    bool excited() { return obj("excited").activeSelf(); }
};

TEST_F(HomeTest, EntranceBringsEveryoneInThenLogoBobsAndPlayPulses) {
    // Set to true first, so that the false below can only come from the scene's start.
    GameManager::Instance().mybool = true;
    home();
    frames(1);
    EXPECT_FALSE(GameManager::Instance().mybool);
    seconds(1);
    // Mom walks from x 8 to 4 in about two seconds, so after one second she is halfway, at 6. The
    // animators run during the walk and are off once it ends.
    EXPECT_NEAR(obj("Mom").localPosition().x, 6, 0.1);
    EXPECT_TRUE(obj("body").get<eng::Animator>().enabled());
    seconds(1.05f);
    EXPECT_EQ(obj("Mom").localPosition(), eng::Vec3(4, -1, 0));
    EXPECT_EQ(obj("Baby").localPosition(), eng::Vec3(-4, -2, 0));
    EXPECT_FALSE(obj("body").get<eng::Animator>().enabled());
    EXPECT_FALSE(obj("walker").get<eng::Animator>().enabled());
    EXPECT_EQ(obj("logo").localPosition().y, 5) << "the logo waits half a second";
    // The count is 1 + 60 + 63 + 86 = 210 frames, with 1.05 s being 63 of them. Changing an
    // earlier wait shifts each check after it.
    frames(86); // frame 210, 3.5 s: the logo has arrived, the play control is still hidden
    EXPECT_NEAR(obj("logo").localPosition().y, 2.2, 1e-4);
    EXPECT_EQ(obj("playbtn").localScale().x, 0);
    frames(30); // 4 s: the play control has popped up
    EXPECT_NEAR(obj("playbtn").localScale().x, 1, 1e-4);
    // From here on the logo bobs between its place and 2.44, and the play control pulses.
    float lowY = 10, highY = -10, lowS = 10, highS = -10;
    // Four seconds of samples, one per frame. The extremes start outside the possible range, so
    // the first sample replaces them.
    for (int i = 0; i < 240; ++i) {
        frames(1);
        lowY = std::min(lowY, obj("logo").localPosition().y);
        highY = std::max(highY, obj("logo").localPosition().y);
        lowS = std::min(lowS, obj("playbtn").localScale().x);
        highS = std::max(highS, obj("playbtn").localScale().x);
    }
    EXPECT_NEAR(lowY, 2.2, 0.02);
    EXPECT_NEAR(highY, 2.44, 0.02);
    EXPECT_NEAR(lowS, 1, 0.02) << "each pulse starts again from 1";
    EXPECT_GT(highS, 1.09);
    EXPECT_EQ(obj("playbtn").localScale().z, 1) << "z keeps its value";
}

// One round is 2.5 s excited and 6 s calm, 8.5 s in all. From the first start at 3.5 s the next
// ones fall at 12, 20.5 and 29 s, and the probes sit 0.1 s to either side of a change.
TEST_F(HomeTest, BabyIsExcitedForTwoAndAHalfSecondsInEveryEightAndAHalf) {
    home();
    frames(1);
    // The loop starts with the logo at 2.5 s: excited from 3.5 to 6, then from 12 to 14.5, ...
    struct Probe {
        float at;
        bool excited;
    };
    float now = 0;
    for (Probe p : {Probe{3.4f, false},
                    {3.6f, true},
                    {5.9f, true},
                    {6.1f, false},
                    {11.9f, false},
                    {12.1f, true},
                    {14.4f, true},
                    {14.6f, false},
                    {20.6f, true},
                    {29.1f, true}}) {
        // Probe times count from the start, so only the difference is stepped: from 3.4 to 3.6 is
        // 0.2 s. The list must stay in rising order.
        seconds(p.at - now);
        now = p.at;
        EXPECT_EQ(excited(), p.excited) << "at " << p.at << " s";
        EXPECT_NE(excited(), obj("calm").activeSelf()) << "one pose at a time";
    }
}

TEST_F(HomeTest, BabyLoopClearsTheBlinkStopSignal) {
    home();
    seconds(3.4f);
    // Raised at 3.4 s, just before the pose changes at 3.5 s; by 3.7 s the loop has to have
    // lowered it again.
    GameManager::Instance().Close = true;
    seconds(0.3f);
    EXPECT_TRUE(excited());
    EXPECT_FALSE(GameManager::Instance().Close);
}

// The button's itemNumber is both the message's argument and the memory of the popup's state: 1
// sends it down to y -3 and becomes 2, 2 sends it back up to 6 and becomes 1.
TEST_F(HomeTest, SettingsTapsAlternateAndASecondTapTurnsThePopupAtOnce) {
    home();
    frames(1);
    auto& popup = obj("popup");
    auto& button = obj("setting").get<eng::TapButton>();
    tap(obj("setting"));
    EXPECT_EQ(button.itemNumber, 2);
    seconds(0.5f);
    float midway = popup.localPosition().y;
    EXPECT_LT(midway, 6);
    EXPECT_GT(midway, -3);
    tap(obj("setting")); // within the first tween's second
    EXPECT_EQ(button.itemNumber, 1);
    // Two frames are enough to see the direction change; had the first tween gone on, y would now
    // be below midway.
    frames(2);
    EXPECT_GT(popup.localPosition().y, midway) << "already on the way back";
    seconds(1);
    EXPECT_EQ(popup.localPosition(), eng::Vec3(0, 6, 0));
    tap(obj("setting"));
    seconds(1.1f);
    EXPECT_EQ(popup.localPosition(), eng::Vec3(0, -3, 0));
    EXPECT_EQ(button.itemNumber, 2);
    // Other item numbers do nothing.
    obj("Controller").sendMessage("settingPop", 7);
    // Half a second gives a wrongly started tween time to show itself.
    seconds(0.5f);
    EXPECT_EQ(popup.localPosition(), eng::Vec3(0, -3, 0));
    EXPECT_EQ(button.itemNumber, 2);
}

TEST_F(HomeTest, PlayStoresTheWashSceneAndShowsTheLoadingPanel) {
    home();
    frames(1);
    obj("Controller").sendMessage("Play");
    // Both effects are checked without running a frame, so Play has to finish them within the
    // message.
    EXPECT_EQ(SplashScr::SceneNo, 3);
    EXPECT_TRUE(obj("Panel").activeSelf());
}

TEST_F(HomeTest, SoundGroupsPlayARandomClipOfTheirRangeOnTheirPlayer) {
    home();
    // last is the highest clip number and, as numbering starts at 1, also the number of clips.
    // kept points to the static in which MainScr holds the clip it drew.
    struct Group {
        std::function<void()> play;
        std::string prefix;
        int last;
        const char* player;
        eng::AudioClip* kept;
    } groups[] = {
        {MainScr::apriciationSounds, "Sound/", 19, "AppSnd", &MainScr::audio},
        {MainScr::ClickSounds, "Sound/click", 5, "Sndclick", &MainScr::audio1},
        {MainScr::effectSounds, "Sound/effect", 3, "effclick", &MainScr::audio2},
        {MainScr::moveSounds, "Sound/move", 10, "moveclick", &MainScr::audio3},
    };
    for (auto& g : groups) {
        SCOPED_TRACE(g.player);
        auto& source = obj(g.player).get<eng::AudioSource>();
        std::set<int> drawn;
        // With 60 draws per clip, 1140 for the praise group, an even draw practically cannot miss
        // one.
        for (int i = 0; i < 60 * g.last; ++i) {
            g.play();
            const std::string& path = source.clip().path;
            ASSERT_EQ(path.rfind(g.prefix, 0), 0u) << path;
            // "Sound/" also begins the paths of the other groups, so the prefix test alone would
            // let "Sound/click3" pass as praise. stoi throws on it, because no digit follows the
            // prefix.
            int n = std::stoi(path.substr(g.prefix.size()));
            drawn.insert(n);
            EXPECT_TRUE(source.clip()) << path << " is a packaged clip";
            EXPECT_EQ(g.kept->path, path);
        }
        EXPECT_EQ(drawn.size(), static_cast<size_t>(g.last)) << "every clip of the range comes up";
        EXPECT_EQ(*drawn.begin(), 1);
        EXPECT_TRUE(source.isPlaying());
    }
    EXPECT_EQ(logsContaining("cannot load clip", eng::LogType::Error), 0);
}

TEST_F(HomeTest, PraiseIsSpokenInTheLanguageShownAndInEnglishWhereItHasNoClips) {
    home();
    auto& t = eng::Translations::instance();
    for (auto [lang, prefix] :
         {std::pair{"ar", "Sound/ar/"}, {"zh_CN", "Sound/zh_CN/"}, {"sv", "Sound/"}}) {
        // The catalog is empty because only the language code matters for the choice of folder.
        t.useCatalog(lang, eng::MessageCatalog{});
        for (int i = 0; i < 40; ++i) {
            MainScr::apriciationSounds();
            const std::string& path = obj("AppSnd").get<eng::AudioSource>().clip().path;
            ASSERT_EQ(path.rfind(prefix, 0), 0u) << lang << ": " << path;
            // For sv the prefix "Sound/" would also fit "Sound/ar/...". Allowing no further slash
            // rules out another language's folder.
            ASSERT_EQ(path.find('/', std::string(prefix).size()), std::string::npos) << path;
            ASSERT_TRUE(obj("AppSnd").get<eng::AudioSource>().clip()) << path;
        }
    }
    // The translations object is shared by the whole process, so the language would otherwise
    // carry over into later tests.
    t.reset();
    EXPECT_EQ(logsContaining("cannot load clip", eng::LogType::Error), 0);
}

TEST_F(HomeTest, TaskCompletePlaysItsParticlesAndSound) {
    home();
    MainScr::taskCompPar();
    auto& player = obj("taskCompPar");
    EXPECT_TRUE(player.get<eng::ParticleSystem>().isPlaying());
    EXPECT_EQ(player.get<eng::AudioSource>().playCount(), 1);
    EXPECT_TRUE(player.get<eng::AudioSource>().isPlaying());
}

TEST_F(HomeTest, WithoutPlayersTheScenePlaysSilentlyAndTheEntranceGoesOn) {
    home(false);
    MainScr::ClickSounds();
    MainScr::taskCompPar();
    // At 4.1 s the play control has popped up, which shows that no step before it stopped for want
    // of a player.
    seconds(4.1f); // the entrance calls moveSounds and effectSounds on the way
    EXPECT_NEAR(obj("playbtn").localScale().x, 1, 1e-3);
    EXPECT_EQ(logsContaining("moveclick", eng::LogType::Exception), 0);
    EXPECT_EQ(logsContaining("taskCompPar", eng::LogType::Exception), 0);
}

TEST_F(HomeTest, AMissingLogoEndsOnlyTheStepsThatNeedIt) {
    home();
    frames(1);
    // Renaming hides the logo from lookups by name but keeps the object, so the end of the test
    // can still show that it stayed at y 5.
    obj("logo").setName("logo-gone");
    seconds(4.4f);
    // The steps that move the logo (one also starts the baby loop, one pops the play control
    // up) end early; the last step, the pulse, still runs.
    EXPECT_EQ(obj("playbtn").localScale().x, 0);
    seconds(0.5f);
    EXPECT_GT(obj("playbtn").localScale().x, 0.1);
    // At 4.9 s the baby would normally be excited (3.5 to 6 s). It is calm because its loop starts
    // in a step that ended early.
    EXPECT_FALSE(excited());
    EXPECT_EQ(obj("logo-gone").localPosition().y, 5);
}

} // namespace
