// The ironing scene file provides what the ironing code names, and its controller takes each
// cloth through its steps: start state, the only-folded clothes, folding data read from the
// scene, and failures caught, logged and reported.
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GeneralScript.h"
#include "core/PositionScr.h"
#include "effects/ArrowDirection.h"
#include "eng/core/colliders.h"
#include "eng/core/particle_system.h"
#include "interaction/ColliderScr.h"
#include "interaction/Drag.h"
#include "interaction/Drag1.h"
#include "interaction/DragValues.h"
#include "interaction/PindleSwipeDirection4.h"
#include "scenes/ironing/MouseDown.h"
#include "scenes/ironing/ironing_fixture.h"

namespace ironingtest {
namespace {

using IroningSceneFile = IroningFixture;
using PressSceneTest = IroningFixture;

// In the order the scene works through them: cloth number n, the value of GameManager's ctr, is
// entry n - 1 here but entry n in AllClothes.
const char* kClothes[] = {"white_shirt",  "white_towel", "white_socks",   "red_tshirt",
                          "blue_jeans",   "green_dress", "purple_hoodie", "white_pants",
                          "yellow_skirt", "white_vest",  "orange_shorts", "white_cap"};

TEST_F(IroningSceneFile, ProvidesEverythingTheIroningCodeNames) {
    openIroning();
    // A path part such as #0 picks a child by its index. An empty component list asks only that
    // the object exists.
    struct Need {
        const char* path;
        std::vector<const char*> components;
    };
    const std::vector<Need> needs = {
        {"press", {"PressScene"}},
        {"press/#0", {"TapButton", "PositionScr"}},
        {"next", {"PositionScr"}},
        {"shower", {"Animator", "ChangeOrder", "PositionScr", "BoxCollider", "DragValues"}},
        {"shower/#1", {}},
        {"shObj", {"BoxCollider", "ColliderScr"}},
        {"Iron", {"AudioSource", "PositionScr", "BoxCollider", "DragValues"}},
        {"Iron/#0", {}},
        {"Iron/#1", {"ParticleSystem"}},
        {"Iron/#2", {"ParticleSystem"}},
        {"IronObj", {"BoxCollider", "ColliderScr"}},
        {"Clothes/#0", {}},
        {"Masks", {}},
        {"party", {"ParticleSystem", "AudioSource"}},
        {"basket/#0", {}},
        {"BasColl", {"BoxCollider", "ColliderScr"}},
        {"gOb1", {"BoxCollider"}},
        {"gOb2", {"BoxCollider"}},
        {"gOb3", {"BoxCollider"}},
        {"swipeDetector", {"PindleSwipeDirection4"}},
        {"InfoText", {"TextMesh"}},
        {"SwipeHint", {}},
        {"swipe", {"AudioSource"}},
        {"vv", {"AudioSource"}},
        {"cp", {"AudioSource"}},
        {"gj", {"AudioSource"}},
        {"CoinHandler/#1", {"TapButton"}},
        {"RewardPopup", {"RewardScr"}},
        {"backBtn", {"TapButton", "BackKeyHandler"}},
        {"BackPopup", {"LeaveQuestion", "BackKeyHandler"}},
    };
    for (const auto& n : needs) {
        SCOPED_TRACE(n.path);
        eng::Object* o = nullptr;
        // A missing object ends the test, as there is nothing to ask for components; a missing
        // component is noted and the rest are still checked.
        ASSERT_NO_THROW(o = &at(n.path));
        for (const char* c : n.components)
            EXPECT_TRUE(o->tryGet(c)) << c;
    }
    EXPECT_TRUE(at("press").child(1).get<eng::SpriteMask>().sprite.size());
    EXPECT_TRUE(at("press").child(1).tryGet<eng::SphereCollider>());
    // The iron starts out working on the first cloth; Reset points it at the current one later.
    EXPECT_EQ(at("Iron").get<DragValues>().maskinteractedobj.get(), &at("white_shirt"));
    for (eng::Object* bubble : {&at("gOb1"), &at("gOb2"), &at("gOb3")})
        EXPECT_EQ(bubble->tag(), "Bubble1");

    auto& all = press().AllClothes;
    // Twelve clothes plus an empty entry 0, so that ctr, which starts at 1, can be used as the
    // index directly.
    ASSERT_EQ(all.size(), 13u);
    EXPECT_FALSE(all[0]);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(kClothes[i - 1]);
        eng::Object& cloth = *all[size_t(i)];
        EXPECT_EQ(cloth.name(), kClothes[i - 1]);
        EXPECT_EQ(cloth.tag(), "ClothTag");
        for (const char* c : {"SpriteRenderer", "BoxCollider", "PositionScr", "DragValues",
                              "FoldCloth", "MouseDown"})
            EXPECT_TRUE(cloth.tryGet(c)) << c;
        // The third child is needed too: child(2) is shown on a finished cloth and hidden once the
        // cloth lies in the basket.
        ASSERT_GE(cloth.childCount(), 3);
        EXPECT_TRUE(cloth.child(0).tryGet<eng::SpriteRenderer>());
        // Clothes 2 and 3 skip the ironing. They have no masks to uncover, so their sprites must
        // be drawn without one; the others show only where a mask covers them.
        bool ironed = i != 2 && i != 3;
        EXPECT_EQ(cloth.get<DragValues>().NoOfMasks > 0, ironed);
        EXPECT_EQ(cloth.get<eng::SpriteRenderer>().maskInteraction,
                  ironed ? eng::MaskInteraction::VisibleInsideMask : eng::MaskInteraction::None);
        const FoldCloth& f = cloth.get<FoldCloth>();
        ASSERT_GE(f.arrows.size(), 2u);
        // The two lists run in parallel, one folded picture for each arrow.
        EXPECT_EQ(f.arrows.size(), f.FoldedCloth.size());
        // Folding steps count from 1, as ctr2 does, so entry 0 is no step and is not checked.
        for (size_t k = 1; k < f.arrows.size(); ++k) {
            const auto& d = f.arrows[k]->get<ArrowDirection>();
            // The flags add up as 0 or 1 each: a sum of 0 would be a step no swipe can end, and 2
            // would leave its direction unclear.
            EXPECT_EQ(int(d.right) + int(d.left) + int(d.up), 1) << "arrow " << k;
            EXPECT_FALSE(f.arrows[k]->activeSelf());
        }
    }
}

TEST_F(PressSceneTest, StartSetsTheSceneStateAndBringsTheFirstClothIn) {
    // Values a fresh start would not have, set before the scene opens, so that the checks below
    // prove the start resets them.
    gm().ctr = 7;
    gm().ctr2 = 3;
    gm().coinsCtr = 2;
    gm().CoinCounter = 4;
    gm().flag = false;
    openIroning();
    EXPECT_TRUE(gm().flag);
    EXPECT_EQ(gm().ctr, 1);
    EXPECT_EQ(gm().ctr2, 1);
    EXPECT_EQ(gm().coinsCtr, 0);
    EXPECT_EQ(gm().CoinCounter, 0);
    EXPECT_EQ(PressScene::sortingOrder, 6);
    EXPECT_EQ(PressScene::i_val, 0);
    EXPECT_EQ(PressScene::totalmask, 150);
    EXPECT_EQ(PressScene::MyMask.get(), press().mask.get());
    // The shower can be dragged only after its entrance: not yet at 0.4 s, but by 0.6 s. Cloth and
    // colliders are checked at that same moment.
    seconds(0.4f);
    EXPECT_FALSE(at("shower").tryGet<Drag>());
    seconds(0.2f);
    EXPECT_TRUE(at("shower").tryGet<Drag>());
    EXPECT_TRUE(colliderOn("shower"));
    EXPECT_TRUE(at("shower").child(1).activeSelf());
    EXPECT_TRUE(colliderOn("white_shirt"));
    EXPECT_FALSE(colliderOn("white_towel")) << "only the cloth on the board can be ironed";
    seconds(1.2f);
    EXPECT_NEAR(at("white_shirt").localPosition().x,
                at("white_shirt").get<PositionScr>().targetPosition.x, 1e-3);
}

TEST_F(PressSceneTest, TheSecondAndThirdClothesAreOnlyFolded) {
    openIroning();
    seconds(1);
    // Sets the cloth number by hand instead of working through the first cloth, then lets Reset
    // prepare it.
    for (int ctr : {2, 3}) {
        SCOPED_TRACE(ctr);
        gm().ctr = ctr;
        // The first cloth's start has already made the shower draggable. Without this removal, and
        // the frame after it, the check below would find that old Drag rather than one Reset had
        // added.
        if (auto* d = at("shower").tryGet<Drag>()) eng::destroy(*d);
        frames(1);
        press().Reset();
        EXPECT_EQ(PressScene::totalmask, 0);
        EXPECT_EQ(at("Iron").get<DragValues>().maskinteractedobj.get(), &at(kClothes[ctr - 1]));
        seconds(1.6f);
        EXPECT_FALSE(at("shower").tryGet<Drag>());
        EXPECT_FALSE(at("Iron").tryGet<Drag>());
        // The count runs on through the loop, as both clothes share one scene: 1 after cloth 2, 2
        // after cloth 3.
        EXPECT_EQ(played("vv"), ctr - 1);
        // The first arrow is out with no spraying or ironing done, so folding began by itself.
        EXPECT_TRUE(fold(kClothes[ctr - 1]).arrows[1]->activeSelf());
    }
}

TEST_F(PressSceneTest, FoldingDataComesFromTheScene) {
    openIroning();
    seconds(1);
    // A cloth with no steps goes straight to finishing; one with an arrow that points nowhere
    // waits, and no swipe ends its step.
    gm().ctr = 2;
    // One empty entry fills index 0, which is no step, so the cloth has none left to fold.
    fold("white_towel").arrows = {eng::ObjRef{}};
    press().startRoutine(PressScene::Routines::FoldNow);
    EXPECT_FALSE(at("SwipeHint").activeSelf());
    EXPECT_FALSE(colliderOn("white_towel"));
    // The finishing pulse is near its height at 1.2 s and back to scale 1 by 2.1 s. Only then is
    // the cloth checked as ready to carry: draggable, its collider on, its third child shown and
    // tilted by 5 degrees.
    seconds(1.2f);
    EXPECT_GT(at("white_towel").localScale().x, 1.05f) << "the pulse";
    seconds(0.9f);
    EXPECT_NEAR(at("white_towel").localScale().x, 1, 1e-3);
    EXPECT_TRUE(at("white_towel").tryGet<Drag1>());
    EXPECT_TRUE(colliderOn("white_towel"));
    EXPECT_TRUE(at("white_towel").child(2).activeSelf());
    EXPECT_NEAR(at("white_towel").localEuler().z, 5, 1e-3);

    gm().ctr = 3;
    gm().ctr2 = 1;
    auto& arrow = *fold("white_socks").arrows[1];
    // This takes away the arrow's only direction, so the step copies none into FoldCloth and has
    // no swipe to wait for.
    arrow.get<ArrowDirection>().right = false;
    press().startRoutine(PressScene::Routines::FoldNow);
    EXPECT_TRUE(arrow.activeSelf());
    FoldCloth& f = fold("white_socks");
    EXPECT_FALSE(f.right || f.left || f.up);
    // A finger on the cloth and a swipe to the right are what would have ended this step before;
    // now ctr2 stays at 1 and the arrow stays out.
    gm().FingerOnCloth = true;
    gm().swipeRight = true;
    frames(2);
    EXPECT_EQ(gm().ctr2, 1);
    EXPECT_TRUE(arrow.activeSelf());
}

TEST_F(PressSceneTest, AFailingStepIsLoggedReportedAndTheSequenceGoesOn) {
    openIroning();
    seconds(1);
    gm().ctr = 2;
    press().swipeObj = {};
    // The counter is static and may not start at zero, so the test compares against its value
    // here.
    int reports = GeneralScript::reportCount;
    press().startRoutine(PressScene::Routines::FoldNow);
    EXPECT_EQ(GeneralScript::reportCount, reports + 1);
    EXPECT_NE(GeneralScript::lastReport.find("EndAnimation: "), std::string::npos);
    // Caught: in the log as a warning, never as an exception (which would send an error mail).
    EXPECT_EQ(exceptions(), 0);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const eng::LogEntry& e) { return e.type == eng::LogType::Warning; }),
              1);
    // Past the failed group the sequence still ends with a cloth one can carry.
    gm().ctr2 = 3;
    // Starting at step 3, beyond the towel's last one, the routine goes on to the finish even
    // though the missing hint is reported a second time.
    press().startRoutine(PressScene::Routines::FoldNow);
    EXPECT_EQ(GeneralScript::reportCount, reports + 2) << "the hint is missing here too";
    seconds(2);
    EXPECT_TRUE(at("white_towel").tryGet<Drag1>());
    // An index past the clothes ends the start of a step, not the game.
    gm().ctr = 14;
    // AllClothes ends at index 12, so 14 has no entry. Reset has to report this before it returns,
    // as no frame runs before the check.
    press().Reset();
    EXPECT_EQ(GeneralScript::reportCount, reports + 3);
}

} // namespace
} // namespace ironingtest
