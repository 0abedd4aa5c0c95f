/*
 * Backs a developer screen whose buttons fire ad calls, change a score and share a screenshot. The
 * score lives in the settings store under "Score" and not in the component, so a change is written
 * there first and showScore() then reads it back into the label.
 */
#include "ads/TestAdCalls.h"

#include <filesystem>

#include "ads/AdText.h"
#include "ads/AdsCaller_CB.h"
#include "ads/AssignAdIds_CB.h"
#include "eng/core/log.h"
#include "eng/core/translations.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/services.h"
#include "eng/services/settings_store.h"

namespace {
constexpr const char* kShareShot = "ShareShot";

// A score not stored yet counts as 0: a first AddReward() gives 300, and BuyCoins() after it
// 100300.
void addScore(int n) {
    eng::settings().setInt("Score", eng::settings().getInt("Score", 0) + n);
}
} // namespace

void TestAdCalls::start() {
    showScore();
}

void TestAdCalls::showScore() {
    AdText::set(*RewardedText, std::to_string(eng::settings().getInt("Score", 0)));
}

void TestAdCalls::ShowBanner() {
    eng::log::info("Calling Banner");
    // Without a live ads object the button leaves just the log line, and no toast claims a banner
    // call.
    if (AssignAdIds_CB* ads = AssignAdIds_CB::instance.get()) {
        ads->ShowBanner();
        eng::Engine::current().services().toast(eng::tr("Calling banner "));
    }
}

void TestAdCalls::ShowPromotion() {
    promotionObject->sendMessage("ShowCrossPromo");
}

void TestAdCalls::InterStitial() {
    AssignAdIds_CB::instance->CallInterstitialAd(Adspref::GameEnd, false);
}

void TestAdCalls::VideoAd() {
    AssignAdIds_CB::instance->adCaller->CallingAdsThroughAssignIds(Adspref::GamePause, false);
}

void TestAdCalls::AddReward() {
    addScore(300);
    showScore();
}

void TestAdCalls::BuyCoins() {
    addScore(100000);
    showScore();
}

void TestAdCalls::TakeScreenShotAndShare() {
    startRoutine(kShareShot);
}

// A routine and not a plain method, because the capture has to wait until the current frame is
// complete.
eng::Routine TestAdCalls::ShareShot() {
    co_await eng::endOfFrame();
    eng::Engine& e = eng::Engine::current();
    std::filesystem::path dir = std::filesystem::path(e.options().dataDir) / "cache";
    // Creates the folder on first use; one that exists already is no error. The file name is
    // fixed, so shares reuse a single path.
    std::filesystem::create_directories(dir);
    std::string file = (dir / "shared img.png").string();
    // A failed capture throws here, before the share call, so the share is not offered without its
    // picture.
    if (auto saved = e.captureScreenPng(file); !saved)
        throw std::runtime_error(saved.error().message);
    e.services().share(eng::tr("Check My Progress"), file, eng::tr("Subject goes here"));
}

ENG_REGISTER(TestAdCalls) {
    t.field("RewardedText", &TestAdCalls::RewardedText)
        .field("testInt", &TestAdCalls::testInt)
        .field("promotionObject", &TestAdCalls::promotionObject)
        .method("ShowBanner", &TestAdCalls::ShowBanner)
        .method("ShowPromotion", &TestAdCalls::ShowPromotion)
        .method("InterStitial", &TestAdCalls::InterStitial)
        .method("VideoAd", &TestAdCalls::VideoAd)
        .method("AddReward", &TestAdCalls::AddReward)
        .method("BuyCoins", &TestAdCalls::BuyCoins)
        .method("TakeScreenShotAndShare", &TestAdCalls::TakeScreenShotAndShare)
        .routine(kShareShot, &TestAdCalls::ShareShot);
}
