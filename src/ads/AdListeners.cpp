/*
 * Passes ad outcomes on as named messages, reading the static listener slot at the moment of each
 * call, so the object held then receives it.
 */
#include "ads/AdListeners.h"

#include <cstdio>

#include "ads/InterstitialBasedItemsUnlocking_CB.h"
#include "ads/WatchRewardedVideoAd_CB.h"

namespace AdListeners {

void rewardedWatched() {
    if (eng::Object* o = WatchRewardedVideoAd_CB::callBackObject.get())
        o->sendMessage("VideoWatches");
}

void rewardedFailed() {
    if (eng::Object* o = WatchRewardedVideoAd_CB::callBackObject.get())
        o->sendMessage("RewardedVideoFailed");
}

void interstitialWatched() {
    if (eng::Object* o = InterstitialBasedItemsUnlocking_CB::callBackObjectForInter.get())
        o->sendMessage("AdWatched");
}

std::string amountText(double amount) {
    char buf[32];
    // Keeps six significant digits and drops trailing zeros; 1234567 becomes "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", amount);
    return buf;
}

} // namespace AdListeners
