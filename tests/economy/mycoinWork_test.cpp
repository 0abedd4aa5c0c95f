#include <gtest/gtest.h>

#include "economy/economy_support.h"
#include "economy/mycoinWork.h"
#include "eng/core/colliders.h"
#include "eng/core/tap_button.h"
#include "eng/core/text_mesh.h"
#include "eng/core/ui_image.h"

using lvtest::TempDir;

namespace {

// Two locked items; the teddy also has an interface button.
const char* kItems = R"(
  {"name": "Teddy", "pos": [-2, -1], "components": [
     {"type": "SpriteRenderer", "sprite": "common/coin", "sortingOrder": 50},
     {"type": "BoxCollider2D", "size": [1.5, 1.5]}, {"type": "UIButton", "size": [0.2, 0.2]}],
   "children": [{"template": "CoinLock", "name": "TeddyLock"}]},
  {"name": "Ball", "pos": [2, -1], "components": [{"type": "BoxCollider2D", "size": [1.5, 1.5]}],
   "children": [{"template": "CoinLock", "name": "BallLock"}]})";

struct LockTest : econ::test::EconomyTest {
    TempDir dir;
    LockTest() : EconomyTest() { TestWorld::restart(dir.path.string()); }
    void open() {
        show(econ::test::economyScene(kItems));
        frames(1);
    }
    void restart() {
        TestWorld::restart(dir.path.string());
        open();
    }
    bool locked(const char* item) {
        eng::Object& o = at(item);
        return !o.get<eng::BoxCollider2D>().enabled();
    }
    eng::Object* lock(const char* name) { return eng::tryFind(name); }
    float shopY() { return at("shop").position().y; }
};

} // namespace

TEST_F(LockTest, LockedItemsHaveTheirControlsOff) {
    open();
    EXPECT_TRUE(locked("Teddy"));
    EXPECT_FALSE(at("Teddy").get<eng::UIButton>().enabled());
    EXPECT_TRUE(locked("Ball"));
    EXPECT_NE(lock("TeddyLock"), nullptr);
}

TEST_F(LockTest, TapSlidesInThePopUpAndBuyingOpensTheTappedLock) {
    settings().setInt("TotalCoin", 12);
    open();
    tap(*lock("TeddyLock"));
    EXPECT_EQ(settings().getString("TeddyLock"), "TeddyLock");
    EXPECT_EQ(at("shopBtn").get<eng::TapButton>().targetObject.get(), lock("TeddyLock"));
    seconds(1.05f);
    EXPECT_NEAR(shopY(), -0.4f, 1e-3);
    EXPECT_TRUE(at("Canvas").child(1).activeSelf()) << "the blocker is shown when the pop-up is in";

    tap(at("shopBtn"));
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(at("CoinText").get<eng::TextMesh>().text, "7");
    EXPECT_EQ(lock("TeddyLock"), nullptr);
    EXPECT_FALSE(locked("Teddy"));
    EXPECT_TRUE(at("Teddy").get<eng::UIButton>().enabled());
    EXPECT_TRUE(locked("Ball")) << "the other lock, which started last, stays shut";
    EXPECT_EQ(logged("_checkMyVal"), 1);
    EXPECT_EQ(logged("destroy gameobj"), 1);
    seconds(1.05f);
    EXPECT_NEAR(shopY(), 11, 1e-3);
    EXPECT_FALSE(at("Canvas").child(1).activeSelf());
}

TEST_F(LockTest, BoughtLockStaysOpenAfterARestart) {
    settings().setInt("TotalCoin", 5);
    open();
    tap(*lock("BallLock"));
    seconds(1.05f);
    tap(at("shopBtn"));
    ASSERT_EQ(coins(), 0);

    restart();
    EXPECT_EQ(lock("BallLock"), nullptr);
    EXPECT_FALSE(locked("Ball"));
    EXPECT_TRUE(locked("Teddy"));
    EXPECT_EQ(coins(), 0);
}

TEST_F(LockTest, TappedAndClosedUnpaidOpensAtTheNextLoadWithoutCharge) {
    settings().setInt("TotalCoin", 9);
    open();
    tap(*lock("TeddyLock"));
    seconds(1.05f);
    tap(at("shop/CloseBtn"));
    seconds(1.05f);
    EXPECT_NE(lock("TeddyLock"), nullptr);
    EXPECT_NEAR(shopY(), 11, 1e-3);
    restart();
    EXPECT_EQ(lock("TeddyLock"), nullptr);
    EXPECT_FALSE(locked("Teddy"));
    EXPECT_EQ(coins(), 9);
}

TEST_F(LockTest, TooFewCoinsChargeNothingAndTheLockOpensAllTheSame) {
    settings().setInt("TotalCoin", 3);
    open();
    tap(*lock("TeddyLock"));
    seconds(1.05f);
    tap(at("shopBtn"));
    EXPECT_EQ(logged("You don't have enough coins"), 1);
    EXPECT_EQ(coins(), 3);
    EXPECT_EQ(lock("TeddyLock"), nullptr);
}

TEST_F(LockTest, LockNamesAreStoredVerbatimWhateverTheyHold) {
    open();
    eng::Object& l = *lock("BallLock");
    const std::string odd = "Ball'); DROP TABLE settings;-- \"x\" ü";
    l.setName(odd);
    l.get<mycoinWork>()._clickCoin();
    EXPECT_EQ(settings().getString(odd), odd);
    EXPECT_FALSE(settings().hasKey("BallLock")) << "no other key was touched";
    settings().setInt("TotalCoin", 4);
    restart();
    EXPECT_EQ(settings().getString(odd), odd);
    EXPECT_EQ(coins(), 4);
}
