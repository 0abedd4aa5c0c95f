/*
 * Links the ads and the coin economy through messages sent by name on one object, so neither side
 * calls the other directly. A request that finds no requester ends at once in the failure message.
 */
#include "economy/VideoCoins.h"

#include "economy/ShopManager.h"
#include "eng/core/log.h"

namespace {
constexpr const char* kRequest = "CallRewardedVideo";

bool hasRequester(const eng::Object& o) {
    // A component counts only if its registered type has the method, whatever its class is.
    for (auto& c : o.components())
        if (c->type().method(kRequest)) return true;
    return false;
}
} // namespace

void VideoCoins::requestVideo() {
    if (!hasRequester(object())) {
        eng::log::warning("ADS: no rewarded-video requester on '" + object().path() + "'");
        object().sendMessage("RewardedVideoFailed");
        return;
    }
    object().sendMessage(kRequest);
}

void VideoCoins::VideoWatches() {
    ShopManager& shop = *ShopManager::Instance;
    // With amount 20 a video adds 20 coins; 0 or less repeats the scene's reward.
    if (amount > 0)
        shop.AddSimpleCoins(amount);
    else
        shop.doubleReward();
    ++grants;
    if (hideWhenGranted) object().setActive(false);
}

void VideoCoins::RewardedVideoFailed() {}

ENG_REGISTER(VideoCoins) {
    t.field("amount", &VideoCoins::amount)
        .field("hideWhenGranted", &VideoCoins::hideWhenGranted)
        .field("grants", &VideoCoins::grants)
        .method("requestVideo", &VideoCoins::requestVideo)
        .method("VideoWatches", &VideoCoins::VideoWatches)
        .method("RewardedVideoFailed", &VideoCoins::RewardedVideoFailed);
}
