// A damaged scene or animation file leaves no child stuck: the trouble page comes up wherever
// the load was asked for (the start scene's background load, the loading bar, the first scene
// of a run), the log says which file and why, and its one control goes home, or quits when
// home itself is the damaged scene.
#include "core/SceneTrouble.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Boot.h"
#include "eng/core/assets.h"
#include "eng/core/text_mesh.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "scenes/loading/SplashScr.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* name;
    const char* file;    ///< the asset that is damaged
    int start;           ///< the scene the run starts in
    int target;          ///< the loading bar's target (when starting at the bar)
    int failing;         ///< the scene that cannot be loaded
    const char* control; ///< the page's way on
};

const Damage kDamages[] = {
    {"WashSceneThroughTheBar", "scenes/3.json", 2, 3, 3, "Home"},
    {"DryingAnimationThroughTheBar", "anims/drying_sun_set.json", 2, 4, 4, "Home"},
    {"StartSceneAtLaunch", "scenes/0.json", 0, 0, 0, "Home"},
    {"HomeBehindTheStartScene", "scenes/1.json", 0, 0, 1, "Quit"},
};

class SceneTroubleTest : public lvtest::WorldTest, public ::testing::WithParamInterface<Damage> {
  public:
    SceneTroubleTest() : WorldTest(lvtest::WorldSetup::inMemory()) {}

    // The shipped assets in a scratch folder, scenes and animations copied so one can be
    // damaged, everything else linked.
    void damage(const std::string& file) {
        const fs::path root = assets_.path;
        for (const auto& entry : fs::directory_iterator(LV_ASSET_DIR)) {
            const auto name = entry.path().filename();
            if (name == "scenes" || name == "anims")
                fs::copy(entry.path(), root / name, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), root / name);
        }
        // Cut off half-way, as a full disk or a broken download leaves a file.
        const auto size = fs::file_size(root / file);
        fs::resize_file(root / file, size / 2);
        eng::setAssetRoot(root.string());
        engine->scenes().loadBuildList();
    }

    bool pageShown() { return eng::tryFind("SceneTrouble") != nullptr; }

  private:
    lvtest::TempDir assets_{"lv-test-damaged-"};
};

TEST_P(SceneTroubleTest, TheDamagedSceneShowsThePageWithAWayOn) {
    const Damage& d = GetParam();
    damage(d.file);
    StartAtScene(*engine, d.start);
    if (d.target) SplashScr::SceneNo = d.target;
    ASSERT_TRUE(until([&] { return pageShown(); }, 20));
    EXPECT_EQ(logsContaining(std::string("SCENE: cannot load scene ") + std::to_string(d.failing),
                             eng::LogType::Error),
              1);
    EXPECT_EQ(logsContaining(d.file, eng::LogType::Error), 1) << "the log names the file";
    EXPECT_EQ(at("SceneTrouble/GoOnBtn/Label").get<eng::UIText>().text, d.control);
    EXPECT_EQ(at("SceneTrouble").get<SceneTrouble>().failedScene, d.failing);

    tap("SceneTrouble/GoOnBtn");
    frames(2);
    if (std::string(d.control) == "Quit") {
        EXPECT_TRUE(engine->quitRequested());
    } else {
        EXPECT_FALSE(engine->quitRequested());
        EXPECT_EQ(activeScene(), SceneIndex::Home);
        EXPECT_FALSE(pageShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Damaged, SceneTroubleTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

using TroublePage = lvtest::WorldTest;

TEST_F(TroublePage, TheBackKeyTakesThePageOnToo) {
    engine->scenes().loadBuildList();
    StartAtScene(*engine, 2);
    SceneTrouble::Show({3, "Wash", "scenes/3.json: bad JSON"});
    frames(1);
    back();
    frames(2);
    EXPECT_EQ(activeScene(), SceneIndex::Home);
}

} // namespace
