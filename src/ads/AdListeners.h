#pragma once
// The outcome messages the network wrappers send to the two listener slots: the rewarded
// listener (`WatchRewardedVideoAd_CB::callBackObject`) and the interstitial listener
// (`InterstitialBasedItemsUnlocking_CB::callBackObjectForInter`). An empty slot is skipped.
#include <string>

namespace AdListeners {

/// "VideoWatches" to the rewarded listener.
void rewardedWatched();
/// "RewardedVideoFailed" to the rewarded listener.
void rewardedFailed();
/// "AdWatched" to the interstitial listener.
void interstitialWatched();
/// A reward amount as the log lines print it ("10", "2.5").
std::string amountText(double amount);

} // namespace AdListeners
