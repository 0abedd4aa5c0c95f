// The catch game's contact walk on small scenes: an item meets the slot of its name only in the
// drying scene; a finished piece is removed by its end marker; a lost turn switches off every
// item that could still be caught.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"
#include "interaction/ColliderScr2.h"
#include "scenes/drying/HaningMiniGame.h"
#include "scenes/drying/drying_fixture.h"

namespace dryingtest {
namespace {

struct ColliderScr2Test : DryingFixture {
    /// The k-th root of the small scene named `name`.
    eng::Object& root(const std::string& name, int k = 0) {
        // k counts down on a name match alone, because && skips the decrement for other roots. For
        // root("sock", 1) the first sock fails 1 == 0 and leaves k at 0, so the second one is
        // returned.
        for (auto& r : engine->scenes().activeScene()->roots)
            if (r->name() == name && k-- == 0) return *r;
        // Throwing ends the test with the missing name, where a null could not be returned as a
        // reference.
        throw eng::SceneError("no root '" + name + "'");
    }
};

// A slot and an item of the same name, apart; the item moves onto the slot.
const char* kCatch = R"(
    {"name": "MiniGame", "components": [{"type": "HaningMiniGame", "enabled": false,
        "nc": "nc", "totalScore": "total"}]},
    {"name": "nc", "components": [{"type": "TextMesh", "text": "00"}]},
    {"name": "total", "components": [{"type": "TextMesh", "text": "00"}]},
    {"name": "dc", "components": [{"type": "AudioSource"}]},
    {"name": "sock", "pos": [-3, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "wash/cloth_white_socks", "enabled": false},
        {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}, {"type": "ColliderScr2"}]},
    {"name": "sock", "pos": [3, 0], "tag": "ObjectsToCollect", "components": [
        {"type": "SpriteRenderer", "sprite": "wash/cloth_white_socks"},
        {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}]})";

TEST_F(ColliderScr2Test, AnItemIsCaughtByTheSlotOfItsNameOnlyInTheDryingScene) {
    // Index 4 is the drying scene, where the catch must happen; with 5 the same contact must
    // change nothing.
    for (int index : {4, 5}) {
        SCOPED_TRACE(index);
        showAt(kCatch, index);
        // One short of ten, so a single catch reaches the step where speed goes from 2 to 3 and
        // coinsCtr becomes 10.
        gm().NumOfCoins = 9;
        gm().coinsCtr = 0;
        // Static, so it outlives the scene and has to be set again in each round.
        HaningMiniGame::speed = 2;
        // Both roots are named "sock": number 0 is the slot at x = -3, number 1 the item that
        // starts at x = 3.
        root("sock", 1).setPosition({-3, 0, 0});
        frames(2);
        bool caught = index == 4;
        // The slot starts hidden and the item visible. A catch swaps the two and shuts the item's
        // collider, so the same item cannot be caught twice.
        EXPECT_EQ(root("sock", 0).get<eng::SpriteRenderer>().enabled(), caught);
        EXPECT_EQ(root("sock", 1).get<eng::SpriteRenderer>().enabled(), !caught);
        EXPECT_EQ(root("sock", 1).get<eng::BoxCollider>().enabled(), !caught);
        EXPECT_EQ(gm().NumOfCoins, caught ? 10 : 9);
        EXPECT_EQ(at("nc").get<eng::TextMesh>().text, caught ? "10" : "00");
        EXPECT_EQ(at("total").get<eng::TextMesh>().text, caught ? "10" : "00");
        EXPECT_EQ(HaningMiniGame::speed, caught ? 3 : 2);
        EXPECT_EQ(gm().coinsCtr, caught ? 10 : 0);
        EXPECT_EQ(gm()._TotalEarnCoin, caught ? 1 : 0);
        EXPECT_EQ(played("dc"), caught ? 1 : 0);
    }
}

TEST_F(ColliderScr2Test, TheEndMarkerRemovesAFinishedPiece) {
    showAt(R"({"name": "Destroy1", "pos": [-3, 0], "components": [
                   {"type": "BoxCollider", "size": [0.2, 1, 1], "isTrigger": true},
                   {"type": "ColliderScr2"}]},
               {"name": "piece", "pos": [3, 0], "children": [
                   {"name": "colly1", "components": [
                       {"type": "BoxCollider", "size": [0.2, 0.2, 1], "isTrigger": true}]}]})",
           4);
    // The piece has no collider of its own. Its child colly1 touches the marker, and the removal
    // must still take the whole root.
    root("piece").setPosition({-3, 0, 0});
    frames(2);
    // The search includes inactive objects, so a piece that was merely switched off would fail
    // here.
    EXPECT_EQ(eng::tryFindIncludingInactive("piece"), nullptr);
}

TEST_F(ColliderScr2Test, ALostTurnStopsTheLineAndSwitchesEveryItemOff) {
    showAt(R"({"name": "MiniGame", "components": [{"type": "HaningMiniGame", "enabled": false,
                   "mask1": "mask"}]},
               {"name": "mask", "active": false},
               {"name": "missed", "pos": [0, 8], "components": [
                   {"type": "PositionScr", "initialPosition": [0, 8, 0]}]},
               {"name": "GameEnd", "pos": [-3, 0], "components": [
                   {"type": "BoxCollider", "size": [0.2, 1, 1], "isTrigger": true},
                   {"type": "ColliderScr2"}, {"type": "AudioSource"}]},
               {"name": "a", "pos": [3, 0], "tag": "ObjectsToCollect", "components": [
                   {"type": "BoxCollider", "size": [0.5, 0.5, 1], "isTrigger": true}]},
               {"name": "b", "pos": [5, 0], "tag": "ObjectsToCollect", "components": [
                   {"type": "BoxCollider", "size": [0.5, 0.5, 1], "isTrigger": true}]},
               {"name": "c", "pos": [5, 2], "tag": "Objects", "components": [
                   {"type": "BoxCollider", "size": [0.5, 0.5, 1], "isTrigger": true}]},
               {"name": "d", "pos": [5, -2], "tag": "Objects"})",
           4);
    // True while the turn runs. It is static, so the value left by an earlier test must be
    // overwritten.
    HaningMiniGame::flg = true;
    // Just this item reaches the end marker; b, c and d stay well away from it.
    root("a").setPosition({-3, 0, 0});
    frames(2);
    EXPECT_FALSE(HaningMiniGame::flg);
    EXPECT_EQ(played("GameEnd"), 1);
    // b and c touched nothing and are still switched off, one for each of the two tags. d carries
    // a tag but has no BoxCollider, so the sweep must pass over it without an exception.
    for (const char* o : {"a", "b", "c"})
        EXPECT_FALSE(root(o).get<eng::BoxCollider>().enabled()) << o;
    // The "missed" sign starts at y = 8 and must have begun to come down.
    EXPECT_LT(root("missed").localPosition().y, 8);
    // The mask is delayed: still off right after the loss, up within the next second.
    EXPECT_FALSE(root("mask").activeSelf());
    seconds(1);
    EXPECT_TRUE(root("mask").activeSelf());
    EXPECT_EQ(logged("Game Over!"), 1);
    EXPECT_EQ(exceptions(), 0);
}

// The scene keeps kCatch from its "nc" entry onwards and puts a new MiniGame entry in front,
// because the one in kCatch names no mask.
TEST_F(ColliderScr2Test, TheTwentiethCatchWinsTheTurnByDefault) {
    // The catch scene with the game's mask, which comes up when the turn is over.
    const std::string scene =
        R"(
        {"name": "MiniGame", "components": [{"type": "HaningMiniGame", "enabled": false,
            "nc": "nc", "totalScore": "total", "mask1": "mask"}]},
        {"name": "mask", "active": false},)" +
        std::string(kCatch).substr(std::string(kCatch).find(R"({"name": "nc")"));
    // From 18 the catch makes 19 and the turn goes on; from 19 it makes 20 and the turn is won.
    for (int before : {18, 19}) {
        SCOPED_TRACE(before);
        showAt(scene.c_str(), 4);
        gm().NumOfCoins = before;
        // The value that the tenth catch leaves behind, as the first test shows.
        gm().coinsCtr = 10;
        HaningMiniGame::flg = true;
        root("sock", 1).setPosition({-3, 0, 0});
        frames(2);
        bool won = before + 1 == 20;
        EXPECT_EQ(gm().NumOfCoins, before + 1);
        EXPECT_EQ(HaningMiniGame::flg, !won);
        // Outlasts the delay of the mask. In the round that is not won, it also gives a wrongly
        // started mask time to show.
        seconds(1.1f);
        EXPECT_EQ(root("mask").activeSelf(), won);
        EXPECT_EQ(logged("Turn won!"), won ? 1 : 0);
        EXPECT_EQ(exceptions(), 0);
    }
}

TEST(ColliderScr2Walk, RunsTheScenesTestsInTheGamesOrder) {
    // Compared as a whole sequence, so a rule that is added, dropped or moved fails the test until
    // this list is changed with it.
    const std::vector<std::string_view> order = {"Catch", "LineUpkeep", "LastChance", "TurnLost",
                                                 "FinalSceneMatch"};
    EXPECT_EQ(ColliderScr2::Walk(), order);
}

} // namespace
} // namespace dryingtest
