#pragma once
// A headless game with small stand-in scenes around the real menu templates: a throwaway asset
// root and data folder, taps and the back key through the real input path.
#include <cmath>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/backends.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/run_state.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/world.h"

namespace menus_test {

namespace fs = std::filesystem;

inline fs::path freshDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    fs::path d = fs::temp_directory_path() / (prefix + std::to_string(std::random_device{}()) +
                                              "-" + std::to_string(counter++));
    fs::create_directories(d);
    return d;
}

inline void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Links the ad configuration of every stand-in scene carries.
inline constexpr const char* kStoreLink = "https://store.test/store/apps/details?id=test.app";
inline constexpr const char* kMoreGamesLink = "https://more.test/games";
inline constexpr const char* kPrivacyLink = "https://privacy.test/policy";

class MenuWorld : public ::testing::Test {
  protected:
    MenuWorld() : previousRoot_(eng::assetRoot()) {
        assets_ = freshDir("lv-menus-assets-");
        data_ = freshDir("lv-menus-data-");
        for (const char* t : {"MainMenu", "PauseMenu"})
            writeFile(
                assets_ / "scenes/templates" / (std::string(t) + ".json"),
                readFile(fs::path(LV_ASSET_DIR) / "scenes/templates" / (std::string(t) + ".json")));
        const char* names[] = {"Start",  "Scene1",  "LoadingBar", "Wash",
                               "Drying", "Ironing", "Final"};
        std::string build = "[";
        for (int i = 0; i < 7; ++i) {
            build += std::string(i ? "," : "") + "{\"name\":\"" + names[i] +
                     "\",\"file\":\"scenes/" + std::to_string(i) + ".json\"}";
            std::string extra = i == 1 ? R"(,{"template":"MainMenu"})"
                                       : (i >= 3 ? R"(,{"template":"PauseMenu"})" : "");
            writeFile(assets_ / "scenes" / (std::to_string(i) + ".json"),
                      std::string(R"({"name":")") + names[i] + R"(","objects":[)" + camera() +
                          extra + "," + adConfig() + "]}");
        }
        writeFile(assets_ / "scenes/build.json", build + "]");
        eng::setAssetRoot(assets_.string());
        // LV_TEST_LOG=1 echoes the whole log while a test is being debugged.
        eng::log::setStderrLevel(std::getenv("LV_TEST_LOG") ? eng::LogType::Log
                                                            : eng::LogType::Assert);
        listener_ = eng::log::addListener([this](const eng::LogEntry& e) { logs.push_back(e); });
    }

    ~MenuWorld() override {
        engine.reset();
        eng::resetRunState();
        eng::log::removeListener(listener_);
        eng::setAssetRoot(previousRoot_);
        std::error_code ec;
        fs::remove_all(assets_, ec);
        fs::remove_all(data_, ec);
    }

    static std::string camera() {
        return R"({"name":"Main Camera","tag":"MainCamera","pos":[0,0,-10],"components":[{"type":"Camera","zoom":100}]})";
    }
    // Last in its scene: keeping it across loads moves it out of the scene's root list while
    // the roots are being woken.
    static std::string adConfig() {
        return std::string(
                   R"({"name":"AdConfig","components":[{"type":"AssignAdIds_CB","ratesusAndroid":")") +
               kStoreLink + R"(","moreGames":")" + kMoreGamesLink + R"(","privacypolicy":")" +
               kPrivacyLink + R"("}]})";
    }

    /// Boots a fresh process over the same data folder (a restart keeps the stored settings);
    /// `preset` stores settings before the scene loads.
    void launch(int scene, const std::vector<std::pair<std::string, int>>& preset = {}) {
        engine.reset();
        eng::resetRunState();
        eng::EngineOptions o;
        o.dataDir = data_.string();
        engine = std::make_unique<eng::Engine>(eng::makeNullBackend(), o);
        for (auto& [key, value] : preset)
            engine->settings().setInt(key, value);
        engine->scenes().loadBuildList();
        engine->scenes().loadSceneNow(scene);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame();
    }
    /// Runs frames for `seconds` of game time at the fixed step.
    void waitSeconds(float seconds) { frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    eng::SettingsStore& prefs() { return engine->settings(); }
    /// Any object of the loaded scenes by name or path below a root ("MainMenu/SoundBtn").
    eng::Object& obj(const std::string& path) {
        auto slash = path.find('/');
        std::string root = path.substr(0, slash);
        for (eng::Scene* s : engine->scenes().loadedScenes())
            if (eng::Object* r = s->tryRoot(root))
                return slash == std::string::npos ? *r : r->find(path.substr(slash + 1));
        throw eng::SceneError("test: no object " + path);
    }

    eng::Vec2 screenOf(const eng::Object& o) {
        return engine->mainCamera()->worldToScreen(o.position());
    }
    /// Pointer down on the object's centre, up a frame later, as a finger would.
    void tap(const std::string& path) {
        eng::Vec2 p = screenOf(obj(path));
        engine->inject({eng::InputEvent::Type::PointerDown, p});
        frames(1);
        engine->inject({eng::InputEvent::Type::PointerUp, p});
        frames(1);
    }
    void back() {
        engine->inject({eng::InputEvent::Type::Back, {}});
        frames(1);
    }

    int logged(const std::string& text) const {
        int n = 0;
        for (auto& e : logs)
            n += e.message == text ? 1 : 0;
        return n;
    }
    int exceptions() const {
        int n = 0;
        for (auto& e : logs)
            n += e.type == eng::LogType::Exception ? 1 : 0;
        return n;
    }
    const std::vector<std::string>& urls() { return engine->services().urls; }

    std::unique_ptr<eng::Engine> engine;
    std::vector<eng::LogEntry> logs;

  private:
    std::string previousRoot_;
    fs::path assets_, data_;
    int listener_ = 0;
};

} // namespace menus_test
