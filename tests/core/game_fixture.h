#pragma once
// A fresh headless game per test: null backend, the real assets, a fresh run, its own settings
// store, log capture, and scenes built from JSON text or from small scene files in a temporary
// folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/backends.h"
#include "platform/camera.h"
#include "platform/colliders.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/run_state.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace lvtest {

struct GameFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;
    std::vector<eng::LogEntry> logs;
    int listener = 0;
    std::filesystem::path tempAssets, dataDir;

    GameFixture() {
        eng::log::setStderrLevel(eng::LogType::Assert);
        listener = eng::log::addListener([this](const eng::LogEntry& e) { logs.push_back(e); });
        eng::setAssetRoot(LV_ASSET_DIR);
        (void)eng::BoxCollider2D::staticType(); // keeps the collider types linked in
        eng::resetRunState();
        dataDir = uniqueTempPath("data");
        std::filesystem::create_directories(dataDir);
        eng::EngineOptions options;
        options.dataDir = dataDir.string();
        engine = std::make_unique<eng::Engine>(eng::makeNullBackend(), options);
    }
    ~GameFixture() override {
        engine.reset();
        eng::resetRunState();
        eng::log::removeListener(listener);
        eng::setAssetRoot(LV_ASSET_DIR);
        if (!tempAssets.empty()) std::filesystem::remove_all(tempAssets);
        std::filesystem::remove_all(dataDir);
    }

    /// A fresh path in the system's temporary folder, unique to this test. The process id keeps
    /// two suites run side by side apart: sanitizer builds give a fixture the same address.
    std::filesystem::path uniqueTempPath(const std::string& what) const {
        return std::filesystem::temp_directory_path() /
               ("lv-game-test-" + what + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    /// Builds a scene from JSON and makes it the active one (awake and enabled).
    eng::Scene& show(const std::string& json, int buildIndex = 0) {
        auto scene = eng::buildSceneFromJson(json, "test.json",
                                             [this](const std::string& n) -> eng::Object& {
                                                 return engine->scenes().templateNamed(n);
                                             });
        scene->buildIndex = buildIndex;
        engine->scenes().activate(std::move(scene));
        return *engine->scenes().activeScene();
    }

    /// Scene files for the build list, in a temporary asset folder beside the real sounds and
    /// sprites: index -> JSON text.
    void sceneFiles(const std::map<int, std::string>& files) {
        tempAssets = std::filesystem::temp_directory_path() /
                     ("lv-core-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
                      "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(tempAssets / "scenes");
        // Sounds, sprites and the rest stay the game's own.
        for (auto& entry : std::filesystem::directory_iterator(LV_ASSET_DIR))
            if (entry.path().filename() != "scenes" &&
                !std::filesystem::exists(tempAssets / entry.path().filename()))
                std::filesystem::create_directory_symlink(entry.path(),
                                                          tempAssets / entry.path().filename());
        std::vector<eng::BuildEntry> list;
        int last = files.rbegin()->first;
        for (int i = 0; i <= last; ++i) {
            std::string file = "scenes/" + std::to_string(i) + ".json";
            auto it = files.find(i);
            if (it != files.end()) std::ofstream(tempAssets / file) << it->second;
            list.push_back({"S" + std::to_string(i), file});
        }
        eng::setAssetRoot(tempAssets.string());
        engine->scenes().setBuildList(list);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame();
    }

    /// A press and release at an object's place on screen, one frame each.
    void tap(const eng::Object& o) {
        eng::Vec2 at = engine->mainCamera()->worldToScreen(o.position());
        engine->inject({eng::InputEvent::Type::PointerDown, at});
        engine->frame();
        engine->inject({eng::InputEvent::Type::PointerUp, at});
        engine->frame();
    }

    int activeScene() const { return eng::activeSceneIndex(); }

    int logsContaining(const std::string& text, eng::LogType type) const {
        int n = 0;
        for (auto& e : logs)
            if (e.type == type && e.message.find(text) != std::string::npos) ++n;
        return n;
    }
    /// Entries of `type` whose trace (where it happened) contains `place`.
    int logsAt(const std::string& place, eng::LogType type) const {
        int n = 0;
        for (auto& e : logs)
            if (e.type == type && e.trace.find(place) != std::string::npos) ++n;
        return n;
    }
};

/// A scene file's text with a camera and the given objects (a JSON list body).
inline std::string sceneJson(const std::string& name, const std::string& objects) {
    std::string camera = R"({"name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -10],
        "components": [{"type": "Camera", "zoom": 100}]})";
    return R"({"name": ")" + name + R"(", "objects": [)" + camera +
           (objects.empty() ? "" : ", " + objects) + "]}";
}

} // namespace lvtest
