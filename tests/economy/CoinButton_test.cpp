/*
 * Checks a coin lock placed as a child of a shop item, from stored marker to purchase. What the
 * lock does on opening depends on the settings, so a test that needs a stored value writes it
 * before open() and reads the item afterwards.
 */
#include <gtest/gtest.h>

#include "economy/CoinButton.h"
#include "economy/economy_support.h"
#include "eng/core/colliders.h"
#include "eng/core/tap_button.h"
#include "eng/core/ui_image.h"

namespace {

// The lock puts its own name in front of its parent's, so Car with child Gold is looked up as
// GoldCar once a frame has run.
const char* kItem = R"(
  {"name": "Car", "components": [
     {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "TapButton"}, {"type": "UIButton"},
     {"type": "BoxCollider2D", "size": [1, 1]}],
   "children": [{"name": "Gold", "components": [{"type": "CoinButton"}]}]})";

struct CoinButtonTest : econ::test::EconomyTest {
    void open() {
        show(econ::test::economyScene(kItem));
        frames(1);
    }
};

} // namespace

TEST_F(CoinButtonTest, UnpaidLockRenamesTheItemAndSwitchesItsControlsOff) {
    open();
    eng::Object& item = at("GoldCar");
    EXPECT_FALSE(item.get<eng::BoxCollider>().enabled());
    EXPECT_FALSE(item.get<eng::TapButton>().enabled());
    EXPECT_FALSE(item.get<eng::UIButton>().enabled());
    EXPECT_TRUE(item.get<eng::BoxCollider2D>().enabled()) << "not one of this lock's controls";
    EXPECT_NE(eng::tryFind("Gold"), nullptr);
    EXPECT_EQ(logged("Coin lock: Gold"), 1);
}

TEST_F(CoinButtonTest, PaidMarkerOpensTheLockAndRecordsTheItem) {
    settings().setInt("MyCoinPrefGold", 1);
    open();
    eng::Object& item = at("GoldCar");
    EXPECT_TRUE(item.get<eng::UIButton>().enabled());
    EXPECT_EQ(settings().getInt("MyPrefGoldCar"), 1);
    EXPECT_EQ(eng::tryFind("Gold"), nullptr);
    EXPECT_EQ(logged("COin Btn CHeck ANd Destory"), 1);
}

TEST_F(CoinButtonTest, BuyingChargesButLeavesTheLockAndThePopUpSlides) {
    settings().setInt("TotalCoin", 8);
    open();
    auto& lock = at("Gold").get<CoinButton>();
    lock.CoinClicked();
    EXPECT_EQ(settings().getString("Gold"), "Gold");
    seconds(1.05f);
    EXPECT_NEAR(at("shop").position().y, -0.4f, 1e-3);
    lock.CoinPurchased();
    // The stored 8 drops to 3, so the purchase costs 5. The extra frame below gives a removal time
    // to take effect before the lock is looked up again.
    EXPECT_EQ(coins(), 3);
    EXPECT_EQ(logged("Buy CLicked"), 1);
    frames(1);
    EXPECT_NE(eng::tryFind("Gold"), nullptr);
    lock.ClosePopup();
    seconds(1.05f);
    EXPECT_NEAR(at("shop").position().y, 11, 1e-3);
}
