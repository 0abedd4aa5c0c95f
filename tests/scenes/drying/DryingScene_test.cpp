// The drying scene file and its line-piece templates provide every object, child, component,
// tag and sound that the drying and catch-game code names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/PositionScr.h"
#include "eng/core/animator.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"
#include "interaction/ColliderScr.h"
#include "interaction/ColliderScr2.h"
#include "interaction/Drag1.h"
#include "scenes/drying/HangScr.h"
#include "scenes/drying/HaningMiniGame.h"
#include "scenes/drying/drying_fixture.h"

namespace dryingtest {
namespace {

using DryingSceneFile = DryingFixture;

// Opens the scene once and then only reads it, from loose objects to the cloth arrays to the catch
// game. Most checks are EXPECT so one run lists every gap; an ASSERT stands where the following
// lines would dereference or index what is absent.
TEST_F(DryingSceneFile, ProvidesEverythingTheDryingCodeNames) {
    openDrying();
    struct Need {
        const char* path;
        std::vector<const char*> components;
    };
    // Components are looked up by their type name as text, so the types listed here need no
    // header. An empty list, as for Ropy, asks only that the path resolves.
    const std::vector<Need> needs = {
        {"Hang", {"HangScr"}},
        {"stageCamera", {"Camera"}},
        {"SUN", {"Animator", "PositionScr", "AudioSource", "AnimationEvent"}},
        {"SUN/#0", {"SpriteRenderer"}},
        {"party", {"ParticleSystem", "AudioSource"}},
        {"splash", {"SplashScr2"}},
        {"MiniGame", {"HaningMiniGame"}},
        {"CoinHandler", {"CoinHandler", "ShopManager"}},
        {"CoinHandler/#1", {"TapButton"}},
        {"RewardPopup", {"RewardScr", "RewardNext"}},
        {"RewardedVideoCaller", {"Paused_Menu"}},
        {"tex", {"SpriteRenderer", "PositionScr"}},
        {"Ropy", {}},
        {"missed", {"PositionScr"}},
        {"PlayAgain", {"PositionScr"}},
        {"GameEnd", {"BoxCollider", "ColliderScr2", "AudioSource"}},
        {"backBtn", {"TapButton"}},
    };
    for (const Need& n : needs) {
        SCOPED_TRACE(n.path);
        eng::Object* o = nullptr;
        // A path that cannot be resolved ends the test here, since the loop below would otherwise
        // go through a null pointer.
        ASSERT_NO_THROW(o = &at(n.path));
        for (const char* c : n.components)
            EXPECT_NE(o->tryGet(c), nullptr) << c;
    }
    for (const char* marker : {"Destroy1", "Colly2", "LastChance", "GameEnd"})
        EXPECT_TRUE(at(marker).tryGet<ColliderScr2>() && at(marker).tryGet<eng::BoxCollider>())
            << marker;
    for (const char* sound : {"cp", "dc", "v1", "vv"})
        EXPECT_NE(at(sound).tryGet("AudioSource"), nullptr) << sound;
    // Each number names a pair: for n = 2, bas2 must have a second child (index 1) and bas2fr must
    // carry the rule component.
    for (int n = 1; n <= 3; ++n) {
        std::string s = std::to_string(n);
        EXPECT_NO_THROW(at("bas" + s).child(1)) << n;
        EXPECT_TRUE(at("bas" + s + "fr").tryGet<ColliderScr>()) << n;
    }

    auto& hang = at("Hang").get<HangScr>();
    // The loop below indexes both arrays up to 17, so a wrong length has to stop the test first.
    ASSERT_EQ(hang.array1.size(), 18u);
    ASSERT_EQ(hang.array2.size(), 18u);
    EXPECT_EQ(hang.RightS.size(), 2u);
    EXPECT_EQ(hang.WrongS.size(), 3u);
    EXPECT_TRUE(hang.rewardObj && hang.sunP && hang.Adcaller1);
    // A set keeps one copy of a name, so a size of 18 after the loop proves that no two cloths
    // share one.
    std::set<std::string> names;
    int white = 0, colour = 0, toys = 0;
    for (size_t i = 0; i < 18; ++i) {
        auto& slot = *hang.array1[i];
        auto& cloth = *hang.array2[i];
        SCOPED_TRACE(cloth.name());
        // The arrays are paired by index: entry i of array1 is the slot for the cloth at entry i
        // of array2, so reordering one without the other fails here.
        EXPECT_EQ(slot.name(), cloth.name());
        EXPECT_EQ(slot.tag(), cloth.tag());
        names.insert(cloth.name());
        // Each comparison adds 1 or 0. Six of each kind make 18, so a cloth with a misspelt tag
        // leaves one of the totals short.
        white += cloth.tag() == "whiteCloths";
        colour += cloth.tag() == "colorfullCloths";
        toys += cloth.tag() == "Toys";
        EXPECT_TRUE(cloth.tryGet<Drag1>() && cloth.tryGet<ColliderScr>() &&
                    cloth.tryGet<PositionScr>() && cloth.tryGet("ChangeOrder"));
        EXPECT_NO_THROW(cloth.child(0));
        EXPECT_TRUE(slot.tryGet<eng::SpriteRenderer>() && slot.tryGet<eng::BoxCollider>());
        // A slot starts with no picture and its sound child inactive; the line is empty when the
        // scene opens.
        EXPECT_EQ(slot.get<eng::SpriteRenderer>().sprite, "");
        EXPECT_TRUE(slot.child(0).tryGet("AudioSource"));
        EXPECT_FALSE(slot.child(0).activeSelf());
    }
    EXPECT_EQ(names.size(), 18u);
    EXPECT_EQ(white, 6);
    EXPECT_EQ(colour, 6);
    EXPECT_EQ(toys, 6);

    auto& game = at("MiniGame").get<HaningMiniGame>();
    EXPECT_FALSE(game.enabled());
    // The braced list takes addresses, so each reference is tested in place, and it compiles only
    // while these members share one type.
    for (auto* ref : {&game.bas1, &game.bas2, &game.nc, &game.totalScore, &game.Box, &game.ScoreBox,
                      &game.mask1, &game.WhiteInst, &game.ColoredIsnt})
        EXPECT_TRUE(*ref);
    EXPECT_FALSE(game.text1.empty() || game.text2.empty());
    // Every item of a line piece has a catch slot of its name in its turn's basket.
    struct Turn {
        eng::ObjRef piece, basket;
        // Points at the game's own list instead of copying it, so it is valid only while the game
        // component lives.
        std::vector<eng::ObjRef>* slots;
    };
    for (const Turn& t : {Turn{game.WhiteInst, game.bas1, &game.bas1Obj},
                          Turn{game.ColoredIsnt, game.bas2, &game.bas2Obj}}) {
        const eng::Object& piece = *t.piece;
        SCOPED_TRACE(piece.name());
        EXPECT_TRUE(piece.tryGet("MoveRope") && piece.tryGet<PositionScr>());
        std::set<std::string> slotNames;
        for (auto& s : *t.slots) {
            // Compares addresses: the slot must sit directly under the basket's second child, not
            // deeper.
            EXPECT_EQ(s->parent(), &t.basket->child(1));
            EXPECT_TRUE(s->tryGet<ColliderScr2>() && s->tryGet<eng::SpriteRenderer>());
            slotNames.insert(s->name());
        }
        int items = 0, ends = 0;
        for (auto& c : piece.children()) {
            // An end counts only if it has its collider, so a total below 2 means an end is
            // missing or has none.
            if (c->name() == "colly1" || c->name() == "collX")
                ends += c->tryGet<eng::BoxCollider>() != nullptr;
            // Children with other tags are passed over, so a piece may hold extra parts without
            // upsetting the count of six.
            if (c->tag() != "ObjectsToCollect") continue;
            ++items;
            EXPECT_TRUE(slotNames.count(c->name())) << c->name();
            EXPECT_TRUE(c->tryGet<Drag1>() && c->tryGet<PositionScr>() &&
                        c->tryGet<eng::BoxCollider>());
        }
        EXPECT_EQ(items, 6);
        EXPECT_EQ(ends, 2);
    }
}

} // namespace
} // namespace dryingtest
