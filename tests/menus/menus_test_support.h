#pragma once
// The test world with small stand-in scenes around the real menu templates, in a throwaway
// asset root.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_world.h"

namespace menus_test {

namespace fs = std::filesystem;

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

class MenuWorld : public lvtest::WorldTest {
  protected:
    MenuWorld() {
        const fs::path& root = assets_.path;
        for (const char* t : {"MainMenu", "PauseMenu"})
            writeFile(
                root / "scenes/templates" / (std::string(t) + ".json"),
                readFile(fs::path(LV_ASSET_DIR) / "scenes/templates" / (std::string(t) + ".json")));
        const char* names[] = {"Start",  "Scene1",  "LoadingBar", "Wash",
                               "Drying", "Ironing", "Final"};
        std::string build = "[";
        for (int i = 0; i < 7; ++i) {
            build += std::string(i ? "," : "") + "{\"name\":\"" + names[i] +
                     "\",\"file\":\"scenes/" + std::to_string(i) + ".json\"}";
            std::string extra = i == 1 ? R"(,{"template":"MainMenu"})"
                                       : (i >= 3 ? R"(,{"template":"PauseMenu"})" : "");
            writeFile(root / "scenes" / (std::to_string(i) + ".json"),
                      std::string(R"({"name":")") + names[i] + R"(","objects":[)" + camera() +
                          extra + "," + adConfig() + "]}");
        }
        writeFile(root / "scenes/build.json", build + "]");
        eng::setAssetRoot(root.string());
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
        restart();
        for (auto& [key, value] : preset)
            settings().setInt(key, value);
        engine->scenes().loadBuildList();
        engine->scenes().loadSceneNow(scene);
        frames(1);
    }

  private:
    lvtest::TempDir assets_{"lv-menus-assets-"};
};

} // namespace menus_test
