#include <gtest/gtest.h>

#include "ads/RewardVideoAdCaller_CB.h"
#include "core/GameManager.h"
#include "economy/VideoCoins.h"
#include "economy/economy_support.h"

namespace {
struct VideoCoinsTest : econ::test::EconomyTest {
    void SetUp() override {
        show(econ::test::economyScene());
        frames(1);
    }
};
} // namespace

TEST_F(VideoCoinsTest, WatchedVideoGrantsTheControlsCoins) {
    eng::Object& btn = at("shop2/VideoCoinsBtn");
    btn.sendMessage("VideoWatches");
    seconds(1.5f);
    EXPECT_EQ(coins(), 50);
    btn.sendMessage("RewardedVideoFailed"); // a closed video after the reward grants nothing more
    seconds(1.5f);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(btn.get<VideoCoins>().grants, 1);
}

TEST_F(VideoCoinsTest, DoubleRewardGrantsTheScenesCoinsAgainOnce) {
    GameManager::Instance()._TotalEarnCoin = 6;
    settings().setInt("TotalCoin", 6);
    eng::Object& btn = at("RewardGo/DoubleBtn");
    btn.setActive(true);
    btn.sendMessage("VideoWatches");
    seconds(1.5f);
    EXPECT_EQ(coins(), 12);
    EXPECT_FALSE(btn.activeSelf()) << "one grant per showing";
}

TEST_F(VideoCoinsTest, WithoutARequesterTheVideoCountsAsFailed) {
    eng::Object& btn = at("shop2/VideoCoinsBtn");
    eng::destroy(btn.get<RewardVideoAdCaller_CB>());
    frames(1);
    btn.get<VideoCoins>().requestVideo();
    seconds(1.5f);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(logsContaining("no rewarded-video requester", eng::LogType::Warning), 1);
}
