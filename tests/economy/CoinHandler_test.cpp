/*
 * Drives the coin economy through a loaded scene: coins fly from a source object to the bar,
 * grants go straight into the stored total, and the earn pop-up counts up what the scene yielded.
 * Tests advance simulated time in small steps and compare the stored total, the bar's text, the
 * log and the sounds along the way. The total lives in the settings, while the scene's earned
 * count lives in GameManager and restarts with the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/GameManager.h"
#include "economy/CoinHandler.h"
#include "economy/ShopManager.h"
#include "economy/economy_support.h"
#include "eng/core/audio_source.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/text_mesh.h"

namespace {

struct CoinHandlerTest : econ::test::EconomyTest {
    eng::Object* source = nullptr;
    void SetUp() override { open(); }
    // Can be called again after SetUp: a test that changes TotalCoin beforehand reopens the scene
    // so the bar starts from that value, and source is fetched anew because it pointed into the
    // earlier scene.
    void open() {
        show(econ::test::economyScene(R"({"name": "Earned", "pos": [2, -1.5]})"));
        frames(1);
        source = &at("Earned");
    }
    std::string barText() { return at("CoinText").get<eng::TextMesh>().text; }
    // Flying copies carry the exact name CoinTemplate, so the name alone identifies a flight; the
    // count falls back to 0 when the flights end.
    int flyingCoins() {
        int n = 0;
        eng::internal::forEachLoadedObject([&](eng::Object& o) {
            if (o.name() == "CoinTemplate") ++n;
            return true;
        });
        return n;
    }
};

} // namespace

TEST_F(CoinHandlerTest, FlyingCoinReachesTheBarThenAddsAndCountsUp) {
    settings().setInt("TotalCoin", 10);
    open();
    ASSERT_EQ(barText(), "10");
    CoinHandler::Instance->CoinsAdd(*source, 1);
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 1);
    ASSERT_EQ(flyingCoins(), 1);
    eng::Object* coin = eng::tryFindIncludingInactive("CoinTemplate");
    EXPECT_NEAR(coin->position().x, 2, 1e-4);

    // The two waits bracket the credit between 0.95 s and 1.05 s after launch, taking the total
    // from 10 to 11.
    seconds(0.95f);
    EXPECT_EQ(coins(), 10) << "nothing is added before the coin reaches the bar";
    seconds(0.1f);
    EXPECT_EQ(coins(), 11);
    EXPECT_EQ(barText(), "11");
    // At the bar after the 1.5 s hop, then faded out and gone 2.5 s after the start.
    seconds(0.5f);
    eng::Vec3 bar = at("CoinIcon").position();
    EXPECT_NEAR(coin->position().x, bar.x, 1e-3);
    EXPECT_NEAR(coin->position().y, bar.y, 1e-3);
    EXPECT_LT(coin->get<eng::SpriteRenderer>().color.a, 0.95f);
    seconds(1.6f);
    EXPECT_EQ(flyingCoins(), 0);
    EXPECT_EQ(coins(), 11);
    EXPECT_NEAR(at("CoinText").localScale().x, 0.5f, 1e-4) << "the counter rests at 0.5";
}

TEST_F(CoinHandlerTest, CoinNumIsReadOnArrivalAndConcurrentCoinsAllCount) {
    CoinHandler::Instance->CoinsAdd(*source, 1);
    seconds(0.3f);
    CoinHandler::Instance->CoinsAdd(*source, 1);
    CoinHandler::CoinNum1 = 3; // applies to both coins still on their way
    seconds(3);
    // Two coins launched 0.3 s apart are each worth 3 on arrival, giving 6, while _TotalEarnCoin
    // counts the coins themselves and stays at 2.
    EXPECT_EQ(coins(), 6);
    EXPECT_EQ(barText(), "6");
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 2);
}

TEST_F(CoinHandlerTest, CoinsLandEvenWhenTheFlyingCopyIsRemovedOnTheWay) {
    CoinHandler::Instance->CoinsAdd(*source, 1);
    frames(1);
    eng::destroy(*eng::tryFindIncludingInactive("CoinTemplate"));
    seconds(3);
    EXPECT_EQ(coins(), 1);
}

// The check looks at the total before the grant, not at the result: 99999 is refused even for 1,
// while 99998 still takes 7 and ends at 100005.
TEST_F(CoinHandlerTest, CapRefusesCoinsOnlyAboveTheLimit) {
    struct Case {
        int before, grant, after;
        bool refused;
    } cases[] = {
        {99999, 1, 99999, true}, {99998, 7, 100005, false}, {0, 0, 0, false}, {41, 2, 43, false}};
    for (auto& c : cases) {
        settings().setInt("TotalCoin", c.before);
        open();
        // Earlier cases share this log, so without clearing it the refusal of the first case would
        // be counted again in the second.
        logs.clear();
        ShopManager::Instance->AddSimpleCoins(c.grant);
        seconds(1.5f);
        EXPECT_EQ(coins(), c.after) << c.before << " + " << c.grant;
        EXPECT_EQ(barText(), std::to_string(c.after)) << c.before << " + " << c.grant;
        EXPECT_EQ(logged("Coin exceed Limit"), c.refused ? 1 : 0) << c.before;
    }
}

TEST_F(CoinHandlerTest, FlightsAtTheCapStillPlayButAddNothing) {
    settings().setInt("TotalCoin", 99999);
    open();
    CoinHandler::Instance->CoinsAdd(*source, 1);
    CoinHandler::Instance->CoinsAdd(*source, 1);
    // Refusal does not cut a flight short: both copies still exist at 1.1 s, and each flight logs
    // its own refusal.
    seconds(1.1f);
    EXPECT_EQ(flyingCoins(), 2);
    seconds(2);
    EXPECT_EQ(coins(), 99999);
    EXPECT_EQ(barText(), "99999");
    EXPECT_EQ(logged("Coin exceed Limit"), 2);
    EXPECT_EQ(flyingCoins(), 0);
}

TEST_F(CoinHandlerTest, GrantsThatCannotBeStoredAreRefusedOrSaturated) {
    ShopManager::Instance->AddSimpleCoins(-5);
    frames(2);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(logsContaining("negative grant", eng::LogType::Error), 1);

    settings().setInt("TotalCoin", 99990);
    // 99990 is under the cap, so the grant is let in, and the sum exceeds the largest int by
    // 99990; the total stops at that largest value.
    ShopManager::Instance->AddSimpleCoins(2147483647);
    frames(1);
    EXPECT_EQ(coins(), 2147483647) << "no wrap-around into a negative total";
}

TEST_F(CoinHandlerTest, CountCoinsSoundAndCoinSoundPlay) {
    auto& tick = at("COINSOUND").get<eng::AudioSource>();
    auto& drop = at("DropCoinSnd").get<eng::AudioSource>();
    CoinHandler::Instance->CoinsAdd(*source, 1);
    EXPECT_EQ(drop.playCount(), 1);
    ShopManager::Instance->AddSimpleCoins(4);
    seconds(0.5f);
    EXPECT_EQ(tick.playCount(), 4);
}

TEST_F(CoinHandlerTest, ReshuffleKeepsTheValuesAndRepeatsWithTheSeed) {
    std::vector<int> a(10), b(10);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    engine->random().setSeed(7);
    CoinHandler::Reshuffle(a);
    engine->random().setSeed(7);
    CoinHandler::Reshuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), b.begin()));
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<int> empty, one{4};
    CoinHandler::Reshuffle(empty);
    CoinHandler::Reshuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST_F(CoinHandlerTest, EarnPopUpCountsTheSceneCoinsThenShowsNext) {
    GameManager::Instance()._TotalEarnCoin = 3;
    at("CoinParent").child(1).setActive(true);
    eng::Object& stray = eng::createObject("Stray");
    stray.setTag("coin");
    CoinHandler::Instance->CoinsCollected();
    frames(1);
    EXPECT_FALSE(at("CoinParent").child(1).activeSelf());
    EXPECT_EQ(eng::tryFind("Stray"), nullptr);
    eng::Object& popup = at("EarnPopUp");
    EXPECT_NEAR(popup.localScale().x, 1, 1e-4);
    auto& count = at("EarnCoinText").get<eng::TextMesh>();
    auto& snd = at("CountCoinSnd").get<eng::AudioSource>();
    seconds(1.0f);
    EXPECT_TRUE(snd.isPlaying());
    EXPECT_EQ(logged("Im call"), 1);
    seconds(0.35f);
    EXPECT_EQ(count.text, "3");
    EXPECT_EQ(logged("print"), 3);
    EXPECT_FALSE(snd.isPlaying());
    eng::Object& next = at("EarnPopUp/NextBtn");
    // Flattened by hand so that a scale of 1 afterwards must come from the pop-up's own animation.
    next.setLocalScale({0, 0, 1});
    seconds(1.1f);
    EXPECT_NEAR(next.localScale().x, 1, 1e-3);
    EXPECT_NEAR(count.object().localScale().x, 1, 1e-3);
    eng::sendMessageTo(at("CoinHandler"), "OnClickNextBtn");
    frames(1);
    EXPECT_NEAR(popup.localScale().x, 0, 1e-4);
}

TEST_F(CoinHandlerTest, EarnPopUpWithNoCoinsKeepsTheCounterAndStillPops) {
    GameManager::Instance()._TotalEarnCoin = 0;
    auto& count = at("EarnCoinText").get<eng::TextMesh>();
    // A marker text: with nothing earned, the counting must not write even a 0 over it.
    count.text = "7";
    CoinHandler::Instance->EarnCoinPopUp();
    seconds(1.05f);
    EXPECT_EQ(count.text, "7");
    EXPECT_FALSE(at("CountCoinSnd").get<eng::AudioSource>().isPlaying());
    seconds(0.25f);
    EXPECT_GT(count.object().localScale().x, 1.05f) << "the number pops";
}

TEST_F(CoinHandlerTest, SecondaryShopOpensAndClosesFromTheCoinButton) {
    tap(at("CoinHandler").child(1));
    EXPECT_TRUE(at("CoinHandler/shop2").activeSelf());
    EXPECT_TRUE(GameManager::Instance().OpenShopfg);
    tap(at("shop2/CloseBtn"));
    EXPECT_FALSE(at("CoinHandler").child(2).activeSelf());
    EXPECT_FALSE(GameManager::Instance().OpenShopfg);
}

TEST_F(CoinHandlerTest, StartResetsTheSceneCountAndClaimsInstance) {
    GameManager::Instance()._TotalEarnCoin = 9;
    open();
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 0);
    EXPECT_EQ(CoinHandler::Instance.get(), &at("CoinHandler").get<CoinHandler>());
    EXPECT_EQ(ShopManager::Instance.get(), &at("CoinHandler").get<ShopManager>());
}

// Uses its own folder and world instead of the fixture, since it has to close the game and open a
// second one on the same data. dir is declared first so that it is destroyed after the game using
// it.
TEST(CoinTotal, AStopDuringTheCountUpLosesNoCoinAlreadyAdded) {
    lvtest::TempDir dir;
    lvtest::TestWorld game(lvtest::WorldSetup::inFolder(dir.path.string()));
    game.show(econ::test::economyScene());
    game.frames(1);
    game.settings().setInt("TotalCoin", 20);
    ShopManager::Instance->AddSimpleCoins(30);
    game.seconds(0.1f); // the bar is still counting
    // Guards the premise: if the bar already read 50, the restart would not fall inside the
    // count-up. The stored total is 20 + 30 ahead of the text.
    ASSERT_NE(game.at("CoinText").get<eng::TextMesh>().text, "50");
    game.restart(dir.path.string()); // the game is gone; a new one opens the same data
    EXPECT_EQ(game.coins(), 50);
}
