// The wash scene file provides every object, child, component, tag and sound the wash code
// names, and its Canvas keeps the machine in place while it is parked there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PositionScr.h"
#include "economy/GenerateCoins.h"
#include "effects/ChangeOrder.h"
#include "eng/core/animator.h"
#include "eng/core/particle_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"
#include "interaction/ColliderScr.h"
#include "interaction/Drag.h"
#include "interaction/DragValues.h"
#include "scenes/wash/TextEnable.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

using WashSceneFile = WashFixture;

// One row of the scene's contract: an object path and the component types it must carry. An empty
// list asks just for the object to exist. A path part such as #0 picks a child by its position, so
// reordering children in the scene file can break a row even when no name changes.
struct Need {
    const char* path;
    std::vector<const char*> components;
};

TEST_F(WashSceneFile, ProvidesEverythingTheWashCodeNames) {
    open();
    const std::vector<Need> needs = {
        {"wash", {"washScr"}},
        {"stageCamera", {"Camera"}},
        {"Canvas", {}},
        {"bg", {"SpriteRenderer"}},
        {"machine", {"SpriteRenderer", "Animator", "AudioSource"}},
        {"macColl", {"BoxCollider"}},
        {"macColl/#0", {"SpriteRenderer"}},
        {"closedDoor", {"SpriteRenderer", "BoxCollider", "TapButton", "AudioSource"}},
        {"closedDoor/#0", {}},
        {"openDoor", {"SpriteRenderer", "BoxCollider", "TapButton", "AudioSource"}},
        {"openDoor/#0", {}},
        {"coinHolder", {"BoxCollider"}},
        {"coinHolder/#1", {"SpriteRenderer", "Animator"}},
        {"coinHolder/#2", {}},
        {"macBtn", {"TapButton", "BoxCollider"}},
        {"BubPar", {"ParticleSystem"}},
        {"alarm", {"AudioSource"}},
        {"CountText", {"TextMesh", "AudioSource", "TextEnable"}},
        {"liquidBox", {"SpriteRenderer", "TapButton", "BoxCollider"}},
        {"liquidBox/#0", {"SpriteRenderer"}},
        {"liquidBox/#1", {"SpriteRenderer"}},
        {"liquidBox/#2", {}},
        {"liqBoxColl", {"BoxCollider"}},
        {"tray1", {"PositionScr"}},
        {"baskets", {"PositionScr"}},
        {"bas12/#1", {}},
        {"CoinsBubble", {"PositionScr", "TapButton"}},
        {"CoinHandler", {"CoinHandler", "ShopManager"}},
        {"CoinHandler/#1", {"TapButton"}},
        {"Mommy", {"PositionScr"}},
        {"Mommy/#1", {"Animator"}},
        {"BabyObj", {"PositionScr", "DragValues"}},
        {"baby1/#1", {"Animator"}},
        {"CoinsGenerator", {"GenerateCoins", "PolygonCollider2D"}},
        {"CoinsGenerator/#0", {"ParticleSystem"}},
        {"boxColl1", {"BoxCollider2D", "ColliderScr"}},
        {"popS", {"AudioSource"}},
        {"messedPopup", {"PositionScr", "AudioSource"}},
        {"BackPopup", {"PositionScr"}},
        {"RewardPopup", {"RewardScr"}},
        {"Adcaller1", {}},
        {"Adcaller2", {}},
    };
    for (const Need& n : needs) {
        SCOPED_TRACE(n.path);
        eng::Object* o = nullptr;
        // A failed lookup must end the test here, since o would still be null in the component
        // loop below. Component checks use EXPECT instead, so one run reports each component
        // lacking on an object.
        ASSERT_NO_THROW(o = &at(n.path));
        for (const char* c : n.components)
            EXPECT_NE(o->tryGet(c), nullptr) << c;
    }
    for (const char* sound : {"cp", "CoinInS", "v2", "v3", "v4", "v5", "v6", "v7", "v8"})
        EXPECT_NE(at(sound).tryGet("AudioSource"), nullptr) << sound;

    // The three piles share a numbering from 1: bas1, coll1, RollObj1 and deg1 belong together.
    // Children count from 0, which is why the coin is taken with n - 1, so pile 1 goes with child
    // 0.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        std::string s = std::to_string(n);
        auto& basket = at("bas" + s);
        EXPECT_TRUE(basket.tryGet<eng::Animator>());
        EXPECT_EQ(basket.child(0).tag(), "BasketFront");
        EXPECT_TRUE(basket.child(0).tryGet<eng::BoxCollider>());
        EXPECT_NO_THROW(basket.child(1));
        EXPECT_TRUE(at("coll" + s).tryGet<eng::BoxCollider>());
        auto& pile = at("RollObj" + s);
        EXPECT_EQ(pile.tag(), "Piles");
        EXPECT_TRUE(pile.tryGet<Drag>() && pile.tryGet<ColliderScr>() &&
                    pile.tryGet<eng::AudioSource>());
        // The count is asserted because the following lines reach into child 1 and its own
        // children.
        ASSERT_EQ(pile.childCount(), 2u);
        EXPECT_TRUE(pile.child(1).tryGet<ChangeOrder>() &&
                    pile.child(1).tryGet<eng::SpriteRenderer>());
        EXPECT_TRUE(pile.child(1).child(0).tryGet<ChangeOrder>());
        EXPECT_NO_THROW(pile.child(1).child(1));
        auto& bottle = at("deg" + s);
        EXPECT_EQ(bottle.tag(), "detergents");
        EXPECT_TRUE(bottle.tryGet<DragValues>() && bottle.tryGet<PositionScr>() &&
                    bottle.tryGet<ChangeOrder>() && bottle.tryGet<ColliderScr>());
        // Addresses are compared to make sure that the slot holds this very bottle and not one
        // that looks alike. The list is indexed by the pile number, so bottle 1 sits in slot 1.
        EXPECT_EQ(&*wash().detergents[n], &bottle);
        EXPECT_TRUE(bottle.child(0).tryGet<eng::SpriteRenderer>() &&
                    bottle.child(0).tryGet<eng::AudioSource>());
        EXPECT_NO_THROW(bottle.child(1));
        auto& coin = at("CoinsBubble").child(n - 1);
        EXPECT_EQ(coin.tag(), "Coins2");
        EXPECT_TRUE(coin.tryGet<eng::Animator>() && coin.tryGet<PositionScr>() &&
                    coin.tryGet<ColliderScr>());
    }

    auto& w = wash();
    EXPECT_EQ(w.objects.size(), 18u);
    // Each comparison adds 0 or 1, which makes these tallies by tag. The expected 6 + 6 + 6 equals
    // the 18 objects, so a cloth with a mistyped tag leaves one tally short.
    int white = 0, colour = 0, toys = 0;
    for (auto& c : w.objects) {
        white += c->tag() == "whiteCloths";
        colour += c->tag() == "colorfullCloths";
        toys += c->tag() == "Toys";
        EXPECT_TRUE(c->tryGet<Drag>() && c->tryGet<ColliderScr>() && c->tryGet<ChangeOrder>())
            << c->name();
        // Toys need a PositionScr in addition to the parts that the cloths have.
        if (c->tag() == "Toys") {
            EXPECT_TRUE(c->tryGet<PositionScr>()) << c->name();
        }
    }
    EXPECT_EQ(white, 6);
    EXPECT_EQ(colour, 6);
    EXPECT_EQ(toys, 6);
    // These sizes matter to code that picks entries by number. doneWashing has 4 entries for 3
    // piles because it is indexed from 1, as in doneWashing[1] for the first pile.
    EXPECT_EQ(w.RightS.size(), 2u);
    EXPECT_EQ(w.WrongS.size(), 3u);
    EXPECT_EQ(w.doneWashing.size(), 4u);
    // The list holds pointers to the script's own reference members, so the loop tests the real
    // fields. It proves that each one is set, not that it points to the right object; close_D gets
    // that check separately below.
    for (auto* ref :
         {&w.Babyside, &w.BabyFront, &w.close_D, &w.Open_D, &w.CoinsGenerator, &w.CountText,
          &w.rewardObj, &w.ShopObj, &w.messedPopup, &w.BackPopup, &w.Adcaller1, &w.Adcaller2})
        EXPECT_TRUE(*ref);
    EXPECT_EQ(&*w.close_D, &at("closedDoor"));

    auto& gen = at("CoinsGenerator").get<GenerateCoins>();
    // The minimum is asserted first so that an empty or shortened list cannot pass the loop below
    // without checking anything.
    ASSERT_GE(gen.arr.size(), 5u);
    for (auto& b : gen.arr) {
        // These are the two tags that the tap handler reacts to, one paying a coin and one just
        // popping. A bubble with another tag would ignore taps.
        EXPECT_TRUE(b->tag() == "BubbleCoins" || b->tag() == "Bubble1") << b->name();
        EXPECT_TRUE(b->tryGet("MoveCoinUp") && b->tryGet("MouseDownCoin") &&
                    b->tryGet("BoxCollider2D"));
    }
    EXPECT_GE(at("CoinsGenerator").get<eng::PolygonCollider2D>().points.size(), 26u);
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(WashSceneFile, ParkedInTheCanvasTheMachineStandsWhereItStood) {
    open();
    auto& canvas = at("Canvas");
    auto& machine = at("machine");
    // This is the local position the machine takes inside the Canvas during a zoom, the same
    // numbers the machine test expects after a run. Turned into world space it must match where
    // the machine stands under bg, or the machine would jump when it changes parent.
    eng::Vec3 parked = canvas.transformPoint({0.4275f, -0.015f, -67.5f});
    EXPECT_NEAR(parked.x, machine.position().x, 1e-4);
    EXPECT_NEAR(parked.y, machine.position().y, 1e-4);
    EXPECT_NEAR(parked.z, machine.position().z, 1e-3);
    // The parked machine has a local scale of 0.75, so the Canvas scale times 0.75 must equal its
    // normal world scale. If the Canvas is resized in the scene file, this factor and the parked
    // position have to change with it.
    EXPECT_NEAR(canvas.lossyScale().x * 0.75f, machine.lossyScale().x, 1e-5);
}

} // namespace
} // namespace washtest
