/*
 * Plays the reward pop-up from start to way on: coins rain down about a second after it is
 * activated, taps send them to the bar, the last tap reveals the collect button, and collecting
 * swaps CollectGo for RewardGo, whose label counts the coins before the next button appears. The
 * tests walk these stages by waiting simulated time, so the steps must keep this order.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GeneralScript.h"
#include "economy/CoinHandler.h"
#include "economy/RewardScr.h"
#include "economy/economy_support.h"
#include "eng/core/audio_source.h"
#include "eng/core/tap_button.h"
#include "eng/core/text_mesh.h"
#include "scenes/final/RewardNext.h"

namespace {

struct RewardTest : econ::test::EconomyTest {
    void SetUp() override {
        show(econ::test::economyScene());
        frames(1);
    }
    void openPopUp() {
        at("RewardPopup").setActive(true);
        frames(1);
    }
    // Reads the live children each time. The pointers go stale once a tapped coin is removed, so
    // call it again after a wait instead of reusing an old list.
    std::vector<eng::Object*> rainCoins() {
        std::vector<eng::Object*> out;
        for (auto& c : at("LevelCompleteCoins").children())
            out.push_back(c.get());
        return out;
    }
    bool collectShown() { return at("CollectGo").child(0).activeSelf(); }
    std::string number() { return at("RewardText").get<eng::TextMesh>().text; }
};

} // namespace

TEST_F(RewardTest, RainTapsCollectAndCountUp) {
    engine->random().setSeed(11);
    openPopUp();
    EXPECT_EQ(RewardScr::Instance.get(), &at("RewardPopup").get<RewardScr>());
    seconds(0.9f);
    EXPECT_TRUE(rainCoins().empty()) << "the rain starts a second after the pop-up";
    seconds(0.15f);
    const int range = CoinHandler::Instance->_CoinRange;
    ASSERT_GE(range, 5);
    ASSERT_LE(range, 7);
    EXPECT_NEAR(rainCoins()[0]->position().y, 6.2f, 1e-4);
    // The wait grows with the number of coins, 1.3 s for 5 and 1.5 s for 7, so that the last one
    // has landed too.
    seconds(0.1f * range + 0.8f);
    auto coins = rainCoins();
    ASSERT_EQ(static_cast<int>(coins.size()), range);
    for (eng::Object* c : coins)
        EXPECT_LT(c->position().y, 1.0f) << "landed on its slot";

    for (int i = 0; i < range; ++i) {
        EXPECT_FALSE(collectShown()) << "before tap " << i + 1;
        tap(*coins[i]);
        seconds(0.12f);
    }
    EXPECT_TRUE(collectShown());
    EXPECT_EQ(logged("AvtiveNext PopUp"), 1);
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, range);
    seconds(3);
    // The local list hides the fixture's coins(), hence this->.
    EXPECT_EQ(this->coins(), range) << "every tapped coin flew to the bar";
    EXPECT_TRUE(rainCoins().empty()) << "tapped coins are removed";

    tap(at("CollectGo").child(0));
    EXPECT_FALSE(at("CollectGo").activeSelf());
    EXPECT_TRUE(at("RewardGo").activeSelf());
    // One number every 0.1 s with a tick, then the way on 0.9 s after the last.
    auto& tick = at("RewardText").get<eng::AudioSource>();
    std::vector<int> shownAt;
    int wayOnAt = -1;
    std::string last = number();
    // The 240 frames cap the search at 4 s. If the way on does not show by then, wayOnAt stays -1
    // and the last check fails instead of the loop hanging.
    for (int f = 0; f < 240 && wayOnAt < 0; ++f) {
        frames(1);
        if (number() != last) {
            last = number();
            shownAt.push_back(f);
            EXPECT_EQ(last, std::to_string(shownAt.size()));
        }
        if (at("RewardGo").child(2).activeSelf()) wayOnAt = f;
    }
    ASSERT_EQ(static_cast<int>(shownAt.size()), range);
    EXPECT_EQ(tick.playCount(), range);
    // At 60 frames a second 0.1 s is 6 frames and 0.9 s is 54; the tolerance of 1 absorbs rounding
    // to whole frames.
    for (size_t i = 1; i < shownAt.size(); ++i)
        EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 6, 1);
    EXPECT_NEAR(wayOnAt - shownAt.back(), 54, 1);
}

TEST_F(RewardTest, NoCoinsLeaveTheLabelAndPulseAfterAFifthOfASecond) {
    openPopUp();
    GameManager::Instance()._TotalEarnCoin = 0;
    // A marker the count would overwrite; with no coins it must survive while the pulse and the
    // way on still come.
    at("RewardText").get<eng::TextMesh>().text = "-";
    at("RewardPopup").get<RewardScr>().startShowReward();
    seconds(0.18f);
    EXPECT_NEAR(at("RewardText").localScale().x, 1, 1e-4);
    seconds(0.15f);
    EXPECT_GT(at("RewardText").localScale().x, 1.01f);
    EXPECT_EQ(number(), "-");
    seconds(0.6f);
    EXPECT_TRUE(at("RewardGo").child(2).activeSelf());
}

TEST_F(RewardTest, ACoinTappedTwiceCountsOnce) {
    openPopUp();
    seconds(2.0f);
    eng::Object* coin = rainCoins().at(0);
    tap(*coin);
    tap(*coin);
    seconds(0.2f);
    EXPECT_EQ(CoinHandler::Instance->_CountStar, 1);
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 1);
    EXPECT_FALSE(coin->get<eng::TapButton>().enabled());
}

TEST_F(RewardTest, FailuresOfTheStartSequenceGoToTheReportHook) {
    // The counter is static and may carry reports from before, so the test compares against this
    // starting value.
    const int before = GeneralScript::reportCount;
    // With the handler gone, the delayed start of the rain fails, which is why the test waits 1.1
    // s before looking for the report.
    CoinHandler::Instance = {};
    eng::destroy(at("CoinHandler"));
    frames(1);
    openPopUp();
    seconds(1.1f);
    EXPECT_EQ(GeneralScript::reportCount, before + 1);
    EXPECT_NE(GeneralScript::lastReport.find("EndAnimation"), std::string::npos);
    at("RewardPopup").get<RewardScr>().CollectGo = &at("RewardText"); // has no child 0
    at("RewardPopup").get<RewardScr>().ActiveNext();
    EXPECT_EQ(GeneralScript::reportCount, before + 2);
    // Both show in the log, naming where, and neither as an exception (no error mail).
    auto warnedAt = [&](const std::string& place) {
        return std::count_if(logs.begin(), logs.end(), [&](const eng::LogEntry& e) {
            return e.type == eng::LogType::Warning && e.trace.find(place) != std::string::npos;
        });
    };
    EXPECT_EQ(warnedAt("RewardPopup' MoveCoins"), 1);
    EXPECT_EQ(warnedAt("RewardPopup' ActiveNext"), 1);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](auto& e) { return e.type == eng::LogType::Exception; }),
              0);
}

TEST_F(RewardTest, WayOnPassesItsMessageToTheScenesController) {
    openPopUp();
    auto& next = at("RewardPopup").get<RewardNext>();
    // Target and message are filled in by hand; the tap then has to reach CoinHandler, whose
    // OpenShop2 switches shop2 on.
    next.target = &at("CoinHandler");
    next.message = "OpenShop2";
    at("RewardGo").setActive(true);
    at("RewardGo").child(2).setActive(true);
    frames(1);
    tap(at("RewardGo").child(2));
    EXPECT_TRUE(at("shop2").activeSelf());
}
