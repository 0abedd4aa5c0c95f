#pragma once
// A fresh headless engine per test with the game's real templates, log capture, taps through
// the input path, and an optional data folder for the stored settings.
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/backends.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input_event.h"
#include "platform/log.h"
#include "platform/run_state.h"
#include "platform/scene_loader.h"
#include "platform/settings_store.h"
#include "platform/world.h"

namespace econ::test {

/// A temporary folder removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("lv-econ-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

/// The objects every economy scene test needs: a camera, the coin bar with the shop, the
/// blocking Canvas and the (closed) reward pop-up.
inline std::string economyScene(const std::string& extraObjects = "") {
    return R"({"name": "EconomyTest", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -10],
       "components": [{"type": "Camera", "zoom": 100}]},
      {"template": "CoinBar"},
      {"template": "ShopCanvas"},
      {"template": "RewardPopup", "active": false})" +
           (extraObjects.empty() ? "" : ",\n" + extraObjects) + "]}";
}

struct EconomyFixture {
    std::unique_ptr<eng::Engine> engine;
    std::vector<eng::LogEntry> logs;
    int listener = 0;

    explicit EconomyFixture(const std::string& dataDir = "") {
        eng::log::setStderrLevel(eng::LogType::Assert);
        eng::setAssetRoot(LV_ASSET_DIR);
        listener = eng::log::addListener([this](const eng::LogEntry& e) { logs.push_back(e); });
        start(dataDir);
    }
    ~EconomyFixture() {
        engine.reset();
        eng::log::removeListener(listener);
    }
    /// A new engine (a restart of the game) on `dataDir`; empty keeps settings in memory.
    void start(const std::string& dataDir) {
        engine.reset();
        eng::resetRunState();
        eng::EngineOptions o;
        o.dataDir = dataDir;
        engine = std::make_unique<eng::Engine>(eng::makeNullBackend(), o);
    }
    void load(const std::string& sceneJson) {
        auto& sm = engine->scenes();
        engine->scenes().activate(eng::buildSceneFromJson(
            sceneJson, "scenes/test.json",
            [&sm](const std::string& n) -> eng::Object& { return sm.templateNamed(n); }));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame();
    }
    /// Runs whole frames covering `s` seconds of game time.
    void seconds(float s) { frames(static_cast<int>(std::ceil(s * 60.0f - 1e-3f))); }
    /// "name/child/..." from any object of that name, active or not; throws SceneError.
    eng::Object& at(const std::string& path) {
        size_t slash = path.find('/');
        eng::Object* first = eng::tryFindIncludingInactive(path.substr(0, slash));
        if (!first) throw eng::SceneError("no object '" + path + "'");
        return slash == std::string::npos ? *first : first->find(path.substr(slash + 1));
    }
    eng::SettingsStore& store() { return engine->settings(); }
    int total() { return store().getInt("TotalCoin"); }

    /// A tap through the real input path at the object's world position.
    void tap(eng::Object& o) {
        eng::Camera* cam = engine->mainCamera();
        eng::Vec2 p = cam->worldToScreen(o.position());
        engine->inject({eng::InputEvent::Type::PointerDown, p});
        frames(1);
        engine->inject({eng::InputEvent::Type::PointerUp, p});
        frames(1);
    }
    int logged(const std::string& text) const {
        int n = 0;
        for (auto& e : logs)
            if (e.message == text) ++n;
        return n;
    }
    int loggedContaining(const std::string& text, eng::LogType type) const {
        int n = 0;
        for (auto& e : logs)
            if (e.type == type && e.message.find(text) != std::string::npos) ++n;
        return n;
    }
};

} // namespace econ::test
