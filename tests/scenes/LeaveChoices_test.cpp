// Every question about leaving (home's "Leave the game?", the work scenes' "Leave the laundry?")
// offers staying as the big green choice and leaving, which loses the work, as the smaller red
// one; and the back arrow that asks it is in the same place in every work scene.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/scene_manager.h"
#include "eng/core/sprite_renderer.h"
#include "eng/services/engine.h"
#include "support/test_world.h"

namespace {

struct Choices {
    int scene;
    const char* stay;
    const char* leave;
};

const Choices kQuestions[] = {
    {1, "MainMenu/ExitPanel/StayBtn", "MainMenu/ExitPanel/QuitBtn"},
    {3, "BackPopup/NoBtn", "BackPopup/YesBtn"},
    {4, "BackPopup/NoBtn", "BackPopup/YesBtn"},
    {5, "BackPopup/NoBtn", "BackPopup/YesBtn"},
    {6, "BackPopup/NoBtn", "BackPopup/YesBtn"},
};

const std::set<std::string> kGreen = {"common/button_resume", "common/button_wide_green"};
const std::set<std::string> kRed = {"common/button_exit", "common/button_wide_red"};

float touchArea(const eng::Object& o) {
    const auto& box = o.get<eng::BoxCollider2D>();
    eng::Vec3 s = o.lossyScale();
    return std::fabs(box.size.x * s.x * box.size.y * s.y);
}

class LeaveChoices : public lvtest::WorldTest, public ::testing::WithParamInterface<Choices> {
  public:
    LeaveChoices() : WorldTest(lvtest::WorldSetup::shippedScenes()) {}
};

TEST_P(LeaveChoices, StayingIsTheBigGreenChoice) {
    const Choices& c = GetParam();
    engine->scenes().loadSceneNow(c.scene);
    const eng::Object& stay = at(c.stay);
    const eng::Object& leave = at(c.leave);
    EXPECT_TRUE(kGreen.count(stay.get<eng::SpriteRenderer>().sprite)) << c.stay;
    EXPECT_TRUE(kRed.count(leave.get<eng::SpriteRenderer>().sprite)) << c.leave;
    EXPECT_GT(touchArea(stay), 1.5f * touchArea(leave));
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, LeaveChoices, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) {
                             return "scene" + std::to_string(info.param.scene);
                         });

// The way to the question, the back arrow, sits on the same spot of the screen in every work
// scene (beside the pause button), so a child finds it where they found it before.
struct BackArrow : lvtest::WorldTest {
    BackArrow() : WorldTest(lvtest::WorldSetup::shippedScenes()) {}
};

TEST_F(BackArrow, SitsInOnePlaceInEveryWorkScene) {
    std::optional<eng::Vec2> first;
    for (int scene : {3, 4, 5, 6}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        engine->scenes().loadSceneNow(scene);
        const eng::Vec2 spot = engine->mainCamera()->worldToScreen(at("backBtn").position());
        if (!first) first = spot;
        EXPECT_NEAR(spot.x, first->x, 0.5f);
        EXPECT_NEAR(spot.y, first->y, 0.5f);
    }
}

} // namespace
