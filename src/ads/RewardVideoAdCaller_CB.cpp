/*
 * Turns a press on one button or pop-up into a rewarded-video request and runs this object's
 * action lists on the outcome. Both Call methods first go through request(), which can end the
 * attempt at once with the failure actions. If it passes, this object has become the shared
 * listener, and either the confirmation pop-up opens or the coordinator is asked directly.
 */
#include "ads/RewardVideoAdCaller_CB.h"

#include "ads/AssignAdIds_CB.h"
#include "ads/WatchRewardedVideoAd_CB.h"
#include "eng/core/log.h"
#include "eng/core/translations.h"
#include "eng/services/engine.h"
#include "eng/services/net/network.h"
#include "eng/services/services.h"

namespace {
// Pairs the lists by index up to the shorter one, so a surplus target or method is ignored, and an
// entry without a live target is skipped. "Add:5" sends Add with the integer 5; the text after the
// colon must start with a number that fits an int, because std::stoi throws otherwise.
void runActions(const std::vector<eng::ObjRef>& targets, const std::vector<std::string>& methods) {
    for (size_t i = 0; i < targets.size() && i < methods.size(); ++i) {
        eng::Object* o = targets[i].get();
        if (!o) continue;
        const std::string& m = methods[i];
        size_t colon = m.find(':');
        if (colon == std::string::npos)
            o->sendMessage(m);
        else
            o->sendMessage(m.substr(0, colon), std::stoi(m.substr(colon + 1)));
    }
}
} // namespace

bool RewardVideoAdCaller_CB::request() {
    if (!AssignAdIds_CB::networksPresent()) {
        // No network can ever bring one, online or not: say so, and the failure action (the
        // wash's top-up) keeps the way on.
        eng::Engine::current().services().toast(WatchRewardedVideoAd_CB::kNoVideo);
        RewardedVideoFailed();
        return false;
    }
    if (!eng::Engine::current().network().reachable()) {
        eng::Engine::current().services().toast(eng::tr("No, Network Available"));
        RewardedVideoFailed();
        return false;
    }
    // Set before the pop-up or the coordinator comes into play, so the outcome reaches this object
    // and not the previous requester.
    WatchRewardedVideoAd_CB::callBackObject = eng::ObjRef(&object());
    return true;
}

void RewardVideoAdCaller_CB::CallRewardedVideo() {
    if (!request()) return;
    if (showPopup)
        confirmationPopup->setActive(true);
    else
        WatchRewardedVideoAd_CB::instance->CallRewardedAd();
}

// Without a pop-up this goes straight to the C, B, A order and skips the connection test of
// CallRewardedAd(). With one it does the same as CallRewardedVideo().
void RewardVideoAdCaller_CB::CallRewardedVideoPellow() {
    if (!request()) return;
    if (showPopup)
        confirmationPopup->setActive(true);
    else
        WatchRewardedVideoAd_CB::instance->CallRewardedAdPerPellow();
}

// RewardInteger decides only the log line; what the player gets comes from the success actions.
void RewardVideoAdCaller_CB::VideoWatches() {
    runActions(OnWatchVideoSuccess, OnWatchVideoSuccessMethods);
    if (RewardInteger == 0) eng::log::info("Set rewarded here for index 0");
    if (showPopup) confirmationPopup->setActive(false);
}

void RewardVideoAdCaller_CB::RewardedVideoFailed() {
    runActions(OnWatchVideoFailed, OnWatchVideoFailedMethods);
}

ENG_REGISTER(RewardVideoAdCaller_CB) {
    t.field("showPopup", &RewardVideoAdCaller_CB::showPopup)
        .field("confirmationPopup", &RewardVideoAdCaller_CB::confirmationPopup)
        .field("RewardInteger", &RewardVideoAdCaller_CB::RewardInteger)
        .field("OnWatchVideoSuccess", &RewardVideoAdCaller_CB::OnWatchVideoSuccess)
        .field("OnWatchVideoSuccessMethods", &RewardVideoAdCaller_CB::OnWatchVideoSuccessMethods)
        .field("OnWatchVideoFailed", &RewardVideoAdCaller_CB::OnWatchVideoFailed)
        .field("OnWatchVideoFailedMethods", &RewardVideoAdCaller_CB::OnWatchVideoFailedMethods)
        .method("CallRewardedVideo", &RewardVideoAdCaller_CB::CallRewardedVideo)
        .method("CallRewardedVideoPellow", &RewardVideoAdCaller_CB::CallRewardedVideoPellow)
        .method("VideoWatches", &RewardVideoAdCaller_CB::VideoWatches)
        .method("RewardedVideoFailed", &RewardVideoAdCaller_CB::RewardedVideoFailed);
}
