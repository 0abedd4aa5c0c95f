#pragma once
// The one running game for tests: a fresh headless engine (null backend, fixed step) over the
// real assets or a scratch asset folder, a fresh run, log capture, a settings store in a
// temporary folder (or in memory), and input through the real input path.
//
// Time: `seconds(s)` runs framesFor(s) = ceil(s / step - 1e-3) frames, the fewest whole frames
// after which at least `s` seconds of game time have passed, so a delay of `s` seconds is
// always over, and never by a spare frame. (Rounding to the nearest frame would stop 0.12 s at
// 7 frames, 0.117 s, short of a 0.12 s delay.) The epsilon absorbs float error: 1.1f over a
// 1/60 s step is 66.0000x, which a plain ceil would make 67. `until(done, limit)` runs at most
// framesFor(limit) + 1 frames, checking `done` before each and after the last.
//
// From the fixtures this replaces (old call -> new call):
//   lvtest::GameFixture (core/game_fixture.h) -> lvtest::WorldTest (support/test_world.h)
//   GameFixture show(json, i) / sceneJson     -> the same
//   GameFixture logsContaining / logsAt       -> the same
//   GameFixture dataDir (member)              -> dataDir() (settings in a temporary folder)
//   econ::test::EconomyFixture (a base)       -> econ::test::EconomyTest (settings in memory)
//   EconomyFixture f(dir) (a local)           -> lvtest::TestWorld f(WorldSetup::inFolder(dir))
//   EconomyFixture start(dir)                 -> restart(dir)
//   EconomyFixture load(json)                 -> show(json)
//   EconomyFixture store() / total()          -> settings() / coins()
//   EconomyFixture loggedContaining(t, k)     -> logsContaining(t, k)
//   econ::test::TempDir                       -> lvtest::TempDir
//   WashFixture frames / seconds / until / at / tap / down / move / up / drag / dragTo /
//     dragThrough / screen / played / colliderOn / tapOn / coins / logged / exceptions
//                                             -> the same names here; open(), show(objects),
//                                                wash(), gm() and the phases stay in
//                                                washtest::WashFixture (a WorldTest)
//   MenuWorld waitSeconds(s)                  -> seconds(s)
//   MenuWorld prefs() / obj(path)             -> settings() / at(path)
//   MenuWorld screenOf(o)                     -> screen(o.position())
//   MenuWorld tap(path) / back() / urls()     -> the same
//   AdsFixture seconds(s) (rounded)           -> seconds(s) (the rule above)
//   AdsFixture restart() / toasts()           -> the same (back() keeps its second frame there)
//   a hand-built eng::Engine + resetRunState  -> WorldTest(setup), restart(), restart(backend)
//   frames(std::lround(s * 60))               -> seconds(s) / framesFor(s)
//   #include "../scenes/wash/wash_fixture.h"  -> #include "scenes/wash/wash_fixture.h" (tests/ is
//                                                on the include path: helpers by their place)
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "eng/backend/backends.h"
#include "eng/core/assets.h"
#include "eng/core/audio_source.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/input_event.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/core/tap_button.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/services.h"
#include "eng/services/settings_store.h"
#include "engine/core/scene_loader.h"

namespace lvtest {

/// A fresh folder in the system's temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix = "lv-test-") {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               (prefix + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()) +
                "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

/// How a world starts.
struct WorldSetup {
    /// Where the settings store lives: nothing = a temporary folder of the world's own, "" = in
    /// memory, else that folder.
    std::optional<std::string> dataDir;
    uint64_t seed = eng::EngineOptions{}.seed;
    /// Loads the game's build list (scenes/build.json) so scenes can be loaded by index.
    bool buildList = false;

    static WorldSetup inMemory() {
        WorldSetup s;
        s.dataDir = "";
        return s;
    }
    /// The game's own scenes, loadable by index, with settings in memory.
    static WorldSetup shippedScenes() {
        WorldSetup s = inMemory();
        s.buildList = true;
        return s;
    }
    static WorldSetup inFolder(const std::string& dir) {
        WorldSetup s;
        s.dataDir = dir;
        return s;
    }
};

/// A scene file's text with a camera and the given objects (a JSON list body).
inline std::string sceneJson(const std::string& name, const std::string& objects) {
    std::string camera = R"({"name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -10],
        "components": [{"type": "Camera", "zoom": 100}]})";
    return R"({"name": ")" + name + R"(", "objects": [)" + camera +
           (objects.empty() ? "" : ", " + objects) + "]}";
}

class TestWorld {
  public:
    std::unique_ptr<eng::Engine> engine;
    std::vector<eng::LogEntry> logs;

    explicit TestWorld(WorldSetup setup = {}) : setup_(std::move(setup)) {
        // LV_TEST_LOG=1 echoes the whole log while a test is being debugged.
        eng::log::setStderrLevel(std::getenv("LV_TEST_LOG") ? eng::LogType::Log
                                                            : eng::LogType::Assert);
        listener_ = eng::log::addListener([this](const eng::LogEntry& e) { logs.push_back(e); });
        eng::setAssetRoot(LV_ASSET_DIR);
        (void)eng::BoxCollider2D::staticType(); // keeps the collider types linked in
        if (!setup_.dataDir) {
            ownData_ = std::make_unique<TempDir>("lv-test-data-");
            setup_.dataDir = ownData_->path.string();
        }
        restart();
    }
    virtual ~TestWorld() {
        engine.reset();
        eng::resetRunState();
        eng::log::removeListener(listener_);
        eng::setAssetRoot(LV_ASSET_DIR);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    /// A fresh start of the game (a new process) on the same settings store.
    void restart() {
        engine.reset();
        eng::resetRunState();
        restart(eng::makeNullBackend());
    }
    /// A fresh start on another backend (one that can capture the screen, say).
    void restart(std::unique_ptr<eng::Backend> backend) {
        engine.reset();
        eng::resetRunState();
        engine = std::make_unique<eng::Engine>(std::move(backend), options());
        if (setup_.buildList) engine->scenes().loadBuildList();
    }
    /// A fresh start on another data folder ("" keeps settings in memory).
    void restart(const std::string& dataDir) {
        setup_.dataDir = dataDir;
        restart();
    }
    /// The folder of the settings store ("" when in memory).
    std::filesystem::path dataDir() const { return *setup_.dataDir; }

    // --- Scenes ---------------------------------------------------------------------------

    /// Builds a scene from JSON and makes it the active one (awake and enabled); no frame runs.
    eng::Scene& show(const std::string& json, int buildIndex = 0) {
        auto& sm = engine->scenes();
        auto scene =
            eng::buildSceneFromJson(json, "test.json", [&sm](const std::string& n) -> eng::Object& {
                return sm.templateNamed(n);
            });
        scene->buildIndex = buildIndex;
        sm.activate(std::move(scene));
        return *sm.activeScene();
    }
    /// Scene files for the build list, in a scratch asset folder beside the real sounds and
    /// sprites: index -> JSON text.
    void sceneFiles(const std::map<int, std::string>& files) {
        if (!scratch_) scratch_ = std::make_unique<TempDir>("lv-test-assets-");
        const auto& root = scratch_->path;
        std::filesystem::create_directories(root / "scenes");
        for (auto& entry : std::filesystem::directory_iterator(LV_ASSET_DIR))
            if (entry.path().filename() != "scenes" &&
                !std::filesystem::exists(root / entry.path().filename()))
                std::filesystem::create_directory_symlink(entry.path(),
                                                          root / entry.path().filename());
        std::vector<eng::BuildEntry> list;
        int last = files.rbegin()->first;
        for (int i = 0; i <= last; ++i) {
            std::string file = "scenes/" + std::to_string(i) + ".json";
            auto it = files.find(i);
            if (it != files.end()) std::ofstream(root / file) << it->second;
            list.push_back({"S" + std::to_string(i), file});
        }
        eng::setAssetRoot(root.string());
        engine->scenes().setBuildList(list);
    }
    int activeScene() const { return eng::activeSceneIndex(); }

    // --- Time -----------------------------------------------------------------------------

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame();
    }
    /// Whole frames covering `s` seconds of game time (the rule at the top of this file).
    int framesFor(float s) const {
        return static_cast<int>(std::ceil(s / engine->options().fixedStep - 1e-3f));
    }
    void seconds(float s) { frames(framesFor(s)); }
    /// Runs frames until `done` holds; false when `limit` seconds (and one frame) pass first.
    bool until(const std::function<bool()>& done, float limit) {
        for (int i = 0, n = framesFor(limit) + 1; i < n; ++i) {
            if (done()) return true;
            engine->frame();
        }
        return done();
    }

    // --- Lookups --------------------------------------------------------------------------

    /// An object by name (active or not), then an optional "a/b" path below it; throws
    /// SceneError.
    eng::Object& at(const std::string& path) {
        size_t slash = path.find('/');
        eng::Object* first = eng::tryFindIncludingInactive(path.substr(0, slash));
        if (!first) throw eng::SceneError("no object '" + path + "'");
        return slash == std::string::npos ? *first : first->find(path.substr(slash + 1));
    }
    eng::SettingsStore& settings() { return engine->settings(); }
    int coins() { return settings().getInt("TotalCoin"); }
    int played(const std::string& soundObject) {
        return at(soundObject).get<eng::AudioSource>().playCount();
    }
    bool colliderOn(const std::string& path) {
        auto& o = at(path);
        return o.activeInHierarchy() && o.get<eng::BoxCollider>().enabled();
    }
    bool tapOn(const std::string& path) { return at(path).get<eng::TapButton>().enabled(); }
    const std::vector<std::string>& urls() { return engine->services().urls; }
    std::vector<std::string>& toasts() { return engine->services().toasts; }

    // --- Input: one frame per step, aimed with the camera of the moment --------------------

    eng::Vec2 screen(eng::Vec3 world) { return engine->mainCamera()->worldToScreen(world); }
    void down(eng::Vec3 world) {
        engine->inject({eng::InputEvent::Type::PointerDown, screen(world)});
        frames(1);
    }
    void move(eng::Vec3 world) {
        engine->inject({eng::InputEvent::Type::PointerMove, screen(world)});
        frames(1);
    }
    void up(eng::Vec3 world) {
        engine->inject({eng::InputEvent::Type::PointerUp, screen(world)});
        frames(1);
    }
    /// A press and release at the object's place, a frame each.
    void tap(const eng::Object& o) {
        eng::Vec3 p = o.position();
        down(p);
        up(p);
    }
    void tap(const std::string& path) { tap(at(path)); }
    /// Presses the object, moves to `to` in `steps` frames, holds a frame and lets go there.
    void drag(const std::string& path, eng::Vec3 to, int steps = 24) {
        eng::Vec3 from = at(path).position();
        down(from);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (static_cast<float>(i) / steps));
        frames(1);
        up(to);
    }
    void dragTo(const std::string& path, const std::string& target, int steps = 24) {
        drag(path, at(target).position(), steps);
    }
    /// Presses the object and moves through `points` (12 frames a leg), letting go at the last.
    void dragThrough(const std::string& path, const std::vector<eng::Vec3>& points) {
        eng::Vec3 from = at(path).position();
        down(from);
        for (eng::Vec3 to : points) {
            for (int i = 1; i <= 12; ++i)
                move(from + (to - from) * (i / 12.0f));
            from = to;
        }
        frames(1);
        up(from);
    }
    /// The system back key, then one frame.
    void back() {
        engine->inject({eng::InputEvent::Type::Back, {}});
        frames(1);
    }

    // --- The log --------------------------------------------------------------------------

    /// Entries whose message is exactly `text`.
    int logged(const std::string& text) const {
        int n = 0;
        for (auto& e : logs)
            n += e.message == text ? 1 : 0;
        return n;
    }
    int logsContaining(const std::string& text, eng::LogType type) const {
        int n = 0;
        for (auto& e : logs)
            n += e.type == type && e.message.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    /// Entries of `type` whose trace (where it happened) contains `place`.
    int logsAt(const std::string& place, eng::LogType type) const {
        int n = 0;
        for (auto& e : logs)
            n += e.type == type && e.trace.find(place) != std::string::npos ? 1 : 0;
        return n;
    }
    int exceptions() const {
        int n = 0;
        for (auto& e : logs)
            n += e.type == eng::LogType::Exception ? 1 : 0;
        return n;
    }

  private:
    eng::EngineOptions options() const {
        eng::EngineOptions o;
        o.dataDir = *setup_.dataDir;
        o.seed = setup_.seed;
        return o;
    }

    WorldSetup setup_;
    std::unique_ptr<TempDir> ownData_, scratch_;
    int listener_ = 0;
};

/// TestWorld as a gtest fixture (TEST_F).
struct WorldTest : ::testing::Test, TestWorld {
    explicit WorldTest(WorldSetup setup = {}) : TestWorld(std::move(setup)) {}
};

} // namespace lvtest
