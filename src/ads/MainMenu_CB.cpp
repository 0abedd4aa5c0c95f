/*
 * Runs a small menu for trying out one ad SDK: it sets the SDK up in start(), maps the buttons to
 * show and load calls, and writes its steps to a status text and the log. SDK events come back as
 * text messages, which may change the caption of the rewarded button. IsPreloadingRewardedVideo
 * ties a load asked for here to the event that answers it.
 */
#include "ads/MainMenu_CB.h"

#include <vector>

#include "ads/AdText.h"
#include "ads/AssignAdIds_CB.h"
#include "ads/IntiizePellow_CB.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"

namespace {
eng::ads::PellowSdk& sdk() {
    return eng::Engine::current().ads().c();
}
} // namespace

void MainMenu_CB::start() {
    RewardedVideoButtonTitle = eng::ObjRef(&eng::find("RewardedVideoButtonTitle"));
    StatusText = eng::ObjRef(&eng::find("StatusText"));
    title("Preload Rewarded Video");
    AdText::set(*StatusText, "");
    sdk().setSdkKey(SdkKey);
    AssignAdIds_CB* cfg = AssignAdIds_CB::instance.get();
    // Without a configuration object the flag is sent as false, so the menu does not depend on one
    // being present.
    sdk().setChildDirected(cfg && cfg->IsForFamily);
    sdk().initialize();
    // The receiver is named by a fixed text, so the object carrying this component must have that
    // name to get the events.
    sdk().setEventReceiver("MainMenu_CB", IntiizePellow_CB::kEventMethod);
    sdk().setRewardedUserName("demo_user");
}

void MainMenu_CB::title(const std::string& text) {
    AdText::set(*RewardedVideoButtonTitle, text);
}

void MainMenu_CB::Log(std::string message) {
    AdText::set(*StatusText, message);
    eng::log::info(message);
}

void MainMenu_CB::ShowInterstitial() {
    Log("Showing interstitial ad");
    sdk().showInterstitial();
}

void MainMenu_CB::PreloadOrShowRewardedInterstitial() {
    if (sdk().isRewardedReady()) {
        Log("Showing rewarded ad...");
        IsPreloadingRewardedVideo = false;
        title("Preload Rewarded Video");
        sdk().showRewarded();
        return;
    }
    Log("Preloading rewarded ad...");
    // Set before loadRewarded so that the answering event is recognised. The caption changes at
    // once, and a "LOADFAILED" puts it back.
    IsPreloadingRewardedVideo = true;
    title("Show Rewarded Video");
    sdk().loadRewarded();
}

void MainMenu_CB::ShowBanner() {
    Log("Showing banner ad");
    if (AssignAdIds_CB::bannersAllowed()) sdk().showBanner(true);
}

void MainMenu_CB::onPellowEvent(std::string text) {
    Log(text);
    if (text.find("REWARD") != std::string::npos) {
        // A reward text is "REWARDAPPROVEDINFO|AMOUNT|NAME": only that form is reported.
        if (text.rfind("REWARDAPPROVEDINFO", 0) != 0) return;
        // Starts with one empty field so that back() is valid. "REWARDAPPROVEDINFO|10|coins"
        // becomes three fields and logs "Rewarded 10 coins"; with fewer than three, nothing more
        // is logged.
        std::vector<std::string> f(1);
        for (char ch : text)
            if (ch == '|')
                f.emplace_back();
            else
                f.back() += ch;
        if (f.size() >= 3) Log("Rewarded " + f[1] + " " + f[2]);
        return;
    }
    // When no preload is pending, load events leave the caption alone.
    if (IsPreloadingRewardedVideo && (text == "LOADED" || text == "LOADFAILED")) {
        IsPreloadingRewardedVideo = false;
        title(text == "LOADED" ? "Show Rewarded Video" : "Preload Rewarded Video");
    }
}

ENG_REGISTER(MainMenu_CB) {
    t.field("RewardedVideoButtonTitle", &MainMenu_CB::RewardedVideoButtonTitle)
        .field("StatusText", &MainMenu_CB::StatusText)
        .field("IsPreloadingRewardedVideo", &MainMenu_CB::IsPreloadingRewardedVideo)
        .field("SdkKey", &MainMenu_CB::SdkKey)
        .method("Log", &MainMenu_CB::Log)
        .method("ShowInterstitial", &MainMenu_CB::ShowInterstitial)
        .method("PreloadOrShowRewardedInterstitial",
                &MainMenu_CB::PreloadOrShowRewardedInterstitial)
        .method("ShowBanner", &MainMenu_CB::ShowBanner)
        .method(IntiizePellow_CB::kEventMethod, &MainMenu_CB::onPellowEvent);
}
