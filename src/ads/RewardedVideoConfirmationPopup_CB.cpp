/*
 * Hides the pop-up when the scene starts and, on confirmation, passes the request on to the
 * rewarded-video coordinator.
 */
#include "ads/RewardedVideoConfirmationPopup_CB.h"

#include "ads/WatchRewardedVideoAd_CB.h"
#include "eng/core/log.h"
#include "eng/core/world.h"

void RewardedVideoConfirmationPopup_CB::start() {
    eng::log::info("Going to Deactive Object");
    object().setActive(false);
}

void RewardedVideoConfirmationPopup_CB::ShowRewardedAd() {
    // Looked up on first use and again if the kept one is gone; a scene without a coordinator
    // raises an error.
    if (!watchVideoScript.get()) {
        auto* found = eng::findComponent<WatchRewardedVideoAd_CB>();
        if (!found) throw eng::SceneError("no WatchRewardedVideoAd_CB in the scene");
        watchVideoScript = found;
    }
    watchVideoScript->CallRewardedAd();
}

ENG_REGISTER(RewardedVideoConfirmationPopup_CB) {
    t.field("watchVideoScript", &RewardedVideoConfirmationPopup_CB::watchVideoScript)
        .method("ShowRewardedAd", &RewardedVideoConfirmationPopup_CB::ShowRewardedAd);
}
