/*
 * Runs the start scene's loading from first frame to switch. PreLoadScene starts the load with
 * activation held back, fills the bar, then swaps the loading object for the tap prompt. The tap
 * and the timeout both end in CallToNextScene, which starts DeleteExtraAsset to lift the hold.
 * sceneToLoad links these steps and stays empty in the cross-promotion variant.
 */
#include "scenes/start/LoadingHandeler_CB.h"

#include "ads/AssignAdIds_CB.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"

namespace {
// Nothing in the loader depends on the banner, so a missing ad configuration only warns.
AssignAdIds_CB* adConfig() {
    AssignAdIds_CB* ads = AssignAdIds_CB::instance.get();
    if (!ads) eng::log::warning("LoadingHandeler_CB: no ad configuration, banner left as it is");
    return ads;
}
} // namespace

void LoadingHandeler_CB::start() {
    if (auto* ads = adConfig()) ads->HideBanner();
    if (!IsForCrossPromotion) {
        slider->setFill(0);
        progress = 0;
        // The button sits on this component's own object and stays disabled until the bar is full
        // and the pause after it has passed.
        loadingButton = &object().get<eng::UIButton>();
        loadingButton->setEnabled(false);
    }
    startRoutine(PreLoadScene(), Routines::PreLoadScene);
}

eng::Routine LoadingHandeler_CB::PreLoadScene() {
    if (IsForCrossPromotion) co_return;
    auto& scenes = eng::Engine::current().scenes();
    sceneToLoad = sceneUnloking == SceneUnlocking::FromSceneIndex
                      ? scenes.loadSceneAsync(sceneIndex)
                      : scenes.loadSceneAsync(sceneName);
    // Set before the first co_await, so the scene cannot switch by itself while the bar is still
    // filling.
    sceneToLoad->allowSceneActivation = false;
    while (slider->fill() < 1) {
        if (!sceneToLoad->error.empty()) {
            // A target that cannot load would keep the bar at 0 for ever.
            eng::log::error("LoadingHandeler_CB: cannot load the next scene: " +
                            sceneToLoad->error);
            // Ending here skips both the tap prompt and the timeout, so the loader stays on screen
            // with its button disabled.
            co_return;
        }
        // The bar adds up increments and does not show the load's progress directly. At a reported
        // progress of 0.9 each pass adds 0.01, so a full bar takes about 100 passes of 0.022 s, or
        // 2.2 s.
        progress = sceneToLoad->progress / 90;
        slider->setFill(slider->fill() + progress);
        sliderText->text = std::to_string(static_cast<int>(slider->fill() * 100)) + "%";
        co_await eng::waitRealtime(0.022f);
    }
    co_await eng::waitRealtime(3);
    loadingButton->setEnabled(true);
    loadingGameObject->setActive(false);
    TapToContinueGameObject->setActive(true);
    co_await eng::wait(10);
    CallToNextScene();
}

void LoadingHandeler_CB::LoadNextScene() {
    CallToNextScene();
}

void LoadingHandeler_CB::CallToNextScene() {
    // The banner hidden in start() comes back only if there is an ad configuration and its setting
    // asks for one.
    if (auto* ads = adConfig(); ads && ads->showBanner == ShowBannerEnum::showBanner)
        ads->ShowBanner();
    startRoutine(DeleteExtraAsset(), Routines::DeleteExtraAsset);
}

// Lifts the hold, then waits for the asset release to finish. The null check covers the
// cross-promotion variant, where PreLoadScene returns before creating a load. The local release
// must live through the wait, because op is only a raw pointer into it.
eng::Routine LoadingHandeler_CB::DeleteExtraAsset() {
    // Memory is freed as objects go, so there is nothing to collect before the switch.
    if (sceneToLoad) sceneToLoad->allowSceneActivation = true;
    auto release = eng::Engine::current().scenes().releaseUnusedAssets();
    // g++ 12 may destroy a co_await operand's temporaries twice: keep the wait's state trivial.
    const eng::AsyncOperation* op = release.get();
    auto released = eng::waitUntil([op] { return op->isDone; });
    co_await released;
}

ENG_REGISTER(LoadingHandeler_CB) {
    t.field("IsForCrossPromotion", &LoadingHandeler_CB::IsForCrossPromotion)
        .field("sceneUnloking", &LoadingHandeler_CB::sceneUnloking)
        .field("sceneIndex", &LoadingHandeler_CB::sceneIndex)
        .field("sceneName", &LoadingHandeler_CB::sceneName)
        .field("slider", &LoadingHandeler_CB::slider)
        .field("sliderText", &LoadingHandeler_CB::sliderText)
        .field("loadingGameObject", &LoadingHandeler_CB::loadingGameObject)
        .field("TapToContinueGameObject", &LoadingHandeler_CB::TapToContinueGameObject)
        .method("LoadNextScene", &LoadingHandeler_CB::LoadNextScene)
        .method("CallToNextScene", &LoadingHandeler_CB::CallToNextScene)
        .routine(LoadingHandeler_CB::Routines::PreLoadScene, &LoadingHandeler_CB::PreLoadScene)
        .routine(LoadingHandeler_CB::Routines::DeleteExtraAsset,
                 &LoadingHandeler_CB::DeleteExtraAsset);
}
