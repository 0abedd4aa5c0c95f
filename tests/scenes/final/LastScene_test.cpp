// The final scene as shipped holds what its controller and matching rule look up; the matching
// rule fires only in the final scene; a stage whose slots are missing logs the failure and
// still waits.
#include <set>
#include <string>

#include "core/GeneralScript.h"
#include "eng/core/audio_source.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/tween/tween_engine.h"
#include "interaction/ColliderScr2.h"
#include "interaction/Drag1.h"
#include "menus/LeaveQuestion.h"
#include "scenes/final/LastScene.h"
#include "scenes/final/RewardNext.h"
#include "support/test_world.h"

namespace {

// Both lookups throw a SceneError when nothing matches, so a test ends at the missing name instead
// of going on with a null pointer.
struct FinalScene : lvtest::WorldTest {
    eng::Object& obj(const std::string& n) {
        eng::Object* o = eng::tryFindIncludingInactive(n);
        if (!o) throw eng::SceneError("no object " + n);
        return *o;
    }
    // A slot and its item share one name, so a search by name alone cannot tell them apart. This
    // looks through the direct children of one parent and returns the first match.
    eng::Object& childOf(const std::string& parent, const std::string& name) {
        for (auto& c : obj(parent).children())
            if (c->name() == name) return *c;
        throw eng::SceneError("no " + parent + "/" + name);
    }
};

TEST_F(FinalScene, ShippedSceneHoldsFourStagesOfThreeSlotsAndTheirItems) {
    engine->scenes().loadBuildList();
    engine->scenes().loadSceneNow(6);
    // Half a second at 60 frames a second, enough for the slots of stage 1 to grow to the 0.3
    // checked below.
    frames(30);
    // Warnings pass this loop. A missing slot is caught and logged as a warning, so the size and
    // reference checks below have to find it.
    for (auto& e : logs)
        EXPECT_TRUE(e.type != eng::LogType::Error && e.type != eng::LogType::Exception)
            << e.message << " " << e.trace;
    auto& last = obj("Last").get<LastScene>();
    last.object().child(0);
    std::set<std::string> names;
    int stage = 0;
    for (auto* grid : {&last.grid1, &last.grid2, &last.grid3, &last.grid4}) {
        ++stage;
        ASSERT_EQ(grid->size(), 3u) << "stage " << stage;
        for (auto& ref : *grid) {
            ASSERT_TRUE(ref);
            eng::Object& slot = *ref;
            SCOPED_TRACE(slot.name());
            names.insert(slot.name());
            // A slot starts as an unseen target with its sprite off and a solid collider; the item
            // of the same name in mat has the trigger collider.
            EXPECT_FALSE(slot.get<eng::SpriteRenderer>().enabled());
            EXPECT_FALSE(slot.get<eng::BoxCollider>().isTrigger);
            EXPECT_EQ(slot.localScale().x, stage == 1 ? 0.3f : 0.f) << "grown in with stage 1 only";
            eng::Object& item = childOf("mat", slot.name());
            item.get<Drag1>();
            item.get<ColliderScr2>();
            EXPECT_TRUE(item.get<eng::BoxCollider>().isTrigger);
            EXPECT_TRUE(item.get<eng::BoxCollider>().enabled());
        }
    }
    // The set drops repeats, so 4 stages of 3 slots give 12 names only if none is used twice.
    // Since each name was also found under mat, 12 children there mean one item per slot and none
    // left over.
    EXPECT_EQ(names.size(), 12u) << "twelve different items";
    EXPECT_EQ(obj("mat").childCount(), 12u);
    ASSERT_TRUE(last.rewardObj);
    EXPECT_FALSE(last.rewardObj->activeSelf());
    EXPECT_EQ(last.rewardObj->get<RewardNext>().target.get(), &obj("Last"));
    obj("CoinHandler").child(1).get<eng::TapButton>();
    obj("cp").get<eng::AudioSource>();
    obj("vv").get<eng::AudioSource>();
    // The back arrow asks first; only the question's yes button leaves.
    EXPECT_EQ(obj("backBtn").get<eng::TapButton>().ActionUp, "MoveBackPopupDown");
    EXPECT_EQ(obj("BackPopup").get<LeaveQuestion>().controller.get(), &obj("Last"));
}

// Items and slots of equal names elsewhere (the ironing scene here; the drying scene's catch
// game has a rule of its own for them) are left alone.
TEST_F(FinalScene, MatchingRuleTakesNothingOutsideTheFinalScene) {
    // The item comes before the slot because obj("sock") has to return the item. It starts at x 3,
    // clear of the slot.
    const std::string objects = R"(
        {"name": "sock", "pos": [3, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "final/folded_socks"},
            {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true},
            {"type": "Drag1"}, {"type": "ColliderScr2"}]},
        {"name": "slots", "children": [{"name": "sock", "components": [
            {"type": "SpriteRenderer", "sprite": "final/folded_socks", "enabled": false},
            {"type": "BoxCollider", "size": [1, 1, 1]}]}]})";
    show(lvtest::sceneJson("Ironing", objects), 5);
    frames(1);
    eng::Object& item = obj("sock");
    ASSERT_TRUE(item.tryGet<ColliderScr2>()) << "the item is the first of the two";
    // Neither slots nor its child gives a position, so the origin puts the item right on the slot.
    item.setPosition({0, 0, 0});
    frames(3);
    EXPECT_TRUE(item.tryGet<Drag1>());
    EXPECT_TRUE(item.get<eng::BoxCollider>().enabled());
    EXPECT_FALSE(childOf("slots", "sock").get<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(logsContaining("", eng::LogType::Exception), 0);
}

TEST_F(FinalScene, StageWithoutItsSlotsReportsTheFailureAndStillWaits) {
    // grid1 names a twice to reach three entries with two objects. grid2 has only indexes 0 and 1,
    // so the third lookup, index 2, is the one that fails.
    const std::string objects = R"(
        {"name": "a", "scale": [0, 0]}, {"name": "b", "scale": [0, 0]},
        {"name": "Last", "components": [{"type": "LastScene", "grid1": ["a", "b", "a"],
                                         "grid2": ["a", "b"]}]})";
    show(lvtest::sceneJson("Final", objects), 6);
    frames(1);
    auto& last = obj("Last").get<LastScene>();
    EXPECT_EQ(LastScene::x, 1);
    frames(30);
    EXPECT_EQ(obj("b").localScale().x, 0.3f);

    obj("b").setLocalScale({0, 0, 1});
    LastScene::x = 2;
    last.startRoutine(LastScene::kScaleGrid);
    // No frame runs between the start and this check: the first part of the routine, failure
    // included, runs inside startRoutine.
    EXPECT_EQ(GeneralScript::reportCount, 1);
    EXPECT_NE(GeneralScript::lastReport.find("EndAnimation: LastScene.grid2 has no slot 2"),
              std::string::npos)
        << GeneralScript::lastReport;
    EXPECT_EQ(logsContaining("grid2 has no slot 2", eng::LogType::Warning), 1);
    EXPECT_EQ(logsContaining("", eng::LogType::Exception), 0)
        << "no error mail for a caught failure";
    // Still waiting after 50 frames and done after 65, so the wait lasts roughly 0.8 to 1.1
    // seconds.
    frames(50);
    EXPECT_TRUE(last.isRoutineRunning(LastScene::kScaleGrid)) << "the wait follows the failure";
    frames(15);
    EXPECT_FALSE(last.isRoutineRunning(LastScene::kScaleGrid));

    // Past the fourth stage nothing is scaled.
    LastScene::x = 5;
    last.startRoutine(LastScene::kScaleGrid);
    // The count covers the whole engine, so it is zero only if the tweens of the earlier stages
    // have ended as well.
    EXPECT_EQ(engine->tweens().count(), 0u);
}

} // namespace
