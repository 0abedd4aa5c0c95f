#include <gtest/gtest.h>

#include "economy/CoinHandler.h"
#include "economy/CoinMethod.h"
#include "economy/RewardScr.h"
#include "economy/ShopManager.h"
#include "economy/economy_support.h"
#include "economy/mycoinWork.h"
#include "eng/core/audio_source.h"
#include "eng/core/particle_system.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/text_mesh.h"

namespace {
struct TemplateTest : econ::test::EconomyTest {
    void SetUp() override {
        show(econ::test::economyScene());
        frames(1);
    }
};
} // namespace

// What the coin code finds by name, index and type in every scene that includes the templates.
TEST_F(TemplateTest, ScenesGetEverythingTheCoinCodeLooksFor) {
    eng::Object& handler = eng::find("CoinHandler");
    EXPECT_NE(handler.child(1).tryGet<eng::TapButton>(), nullptr) << "child 1: the coin button";
    auto& coins = handler.get<CoinHandler>();
    EXPECT_NE(coins._CoinPrefeb->tryGet<eng::SpriteRenderer>(), nullptr);
    ASSERT_GE(coins._LevelCompleteCoinPos.size(), 7u);
    ASSERT_GE(coins._PositionIndexHolder.size(), 7u);
    // Each entry is an index into _LevelCompleteCoinPos, so the bounds are asserted before it is
    // used as a subscript. With seven positions, entry 6 passes and entry 7 ends the test.
    for (int i : coins._PositionIndexHolder) {
        ASSERT_GE(i, 0);
        ASSERT_LT(static_cast<size_t>(i), coins._LevelCompleteCoinPos.size());
        EXPECT_TRUE(coins._LevelCompleteCoinPos[i]) << "slot " << i;
    }
    EXPECT_TRUE(coins._LevelCompleteParent && coins._levelEarnPopUp && coins.shop2 &&
                coins._CoinBar);
    EXPECT_NE(coins._EarnCoinText->tryGet<eng::TextMesh>(), nullptr);
    EXPECT_LT(coins._NextBtn->localScale().x, 0.1f) << "the code only scales Next up";
    EXPECT_GE(at("CoinParent").childCount(), 2u);
    for (const char* snd : {"DropCoinSnd", "CountCoinSnd", "COINSOUND"})
        EXPECT_NE(at(snd).tryGet<eng::AudioSource>(), nullptr) << snd;

    auto& shop = handler.get<ShopManager>();
    EXPECT_NEAR(shop._CoinText->localScale().x, 0.5f, 1e-4);
    EXPECT_TRUE(shop._CoinPopUp && shop._ShopPanel && shop._LevelUnlockShop);
    // A height of 11 is the resting place the lock tests expect again after the pop-up has slid
    // out; slid in, it rests at -0.4.
    EXPECT_NEAR(at("shop").position().y, 11, 1e-4) << "the coin pop-up starts closed";
    EXPECT_NE(at("shopBtn").tryGet<eng::TapButton>(), nullptr);
    EXPECT_FALSE(at("Canvas").child(1).activeSelf());
    for (const char* lock : {"InjectionLock", "FoodLock", "DressUpInjectionLock"})
        EXPECT_NE(at(lock).tryGet<eng::UIImage>(), nullptr) << lock;

    // The scene places RewardPopup inactive, so the lookup has to go through at(), which also
    // finds inactive objects.
    auto& reward = at("RewardPopup").get<RewardScr>();
    EXPECT_FALSE(reward.CollectGo->child(0).activeSelf());
    EXPECT_GE(reward.RewardGo->childCount(), 3u);
    EXPECT_NE(reward.text->tryGet<eng::TextMesh>(), nullptr);
    EXPECT_NE(reward.text->tryGet<eng::AudioSource>(), nullptr);
}

TEST_F(TemplateTest, LevelCompleteCoinHasTheLayoutItsTapNeeds) {
    eng::Object& coin = eng::instantiate(eng::templateObject("LevelCompleteCoin"));
    EXPECT_EQ(coin.tag(), "coin");
    EXPECT_NE(coin.tryGet<CoinMethod>(), nullptr);
    // The button must point at the new instance itself. If it kept a reference to the template's
    // object, tapping this coin would act on something else.
    EXPECT_EQ(coin.get<eng::TapButton>().targetObject.get(), &coin);
    // The children are reached by index, so reordering them in the template breaks these lookups
    // even when nothing is removed.
    EXPECT_NE(coin.child(0).tryGet<eng::ParticleSystem>(), nullptr);
    EXPECT_NE(coin.child(2).tryGet<eng::SpriteRenderer>(), nullptr);
    EXPECT_NE(coin.child(3).tryGet<eng::ParticleSystem>(), nullptr);
    EXPECT_NE(coin.child(3).tryGet<eng::AudioSource>(), nullptr);
    eng::Object& lock = eng::instantiate(eng::templateObject("CoinLock"));
    EXPECT_EQ(lock.get<eng::TapButton>().targetObject.get(), &lock);
    EXPECT_NE(lock.tryGet<mycoinWork>(), nullptr);
}
