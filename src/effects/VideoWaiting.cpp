/*
 * Keeps one waiting state: requestVideo turns it on and restarts the clock, stop turns it off and
 * hides the dots. The outcome messages, disabling, the timeout and a showing ad all end in stop,
 * so the flag and the dots change together.
 */
#include "effects/VideoWaiting.h"

#include <cmath>

#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"

namespace {

constexpr float kPulse = 0.9f; // seconds for the pulse to pass along the dots

bool adOnScreen() {
    auto& ads = eng::Engine::current().ads();
    for (char net : {'A', 'B', 'C', 'D'})
        if (auto* sim = ads.simulator(net); sim && sim->showing()) return true;
    return false;
}

eng::Object* dots(eng::Object& button) {
    return button.childCount() > 0 ? &button.child(0) : nullptr;
}

} // namespace

void VideoWaiting::start() {
    // Hides dots the scene left active, but keeps a wait requested before start ran.
    if (!waiting_) stop();
}

void VideoWaiting::requestVideo() {
    waiting_ = true;
    elapsed_ = 0;
    if (eng::Object* d = dots(object())) d->setActive(true);
}

void VideoWaiting::VideoWatches() {
    stop();
}

void VideoWaiting::RewardedVideoFailed() {
    stop();
}

void VideoWaiting::onDisable() {
    stop();
}

void VideoWaiting::stop() {
    waiting_ = false;
    if (eng::Object* d = dots(object())) d->setActive(false);
}

void VideoWaiting::update() {
    if (!waiting_) return;
    // Unscaled, so the wait still runs out while game time is paused.
    elapsed_ += eng::Engine::current().time().unscaledDeltaTime;
    if (elapsed_ >= timeoutSeconds || adOnScreen()) {
        stop();
        return;
    }
    eng::Object* d = dots(object());
    if (!d) return;
    const size_t n = d->childCount();
    for (size_t i = 0; i < n; ++i) {
        // Each dot lags the one before by 1/n of a pulse: with three dots, dot 1 peaks 0.3 s after
        // dot 0. The size swings between 0.7 and 1.2.
        float phase = elapsed_ / kPulse - static_cast<float>(i) / static_cast<float>(n);
        float wave = 0.5f + 0.5f * std::cos(phase * 6.2831853f);
        float s = 0.7f + 0.5f * wave;
        d->child(i).setLocalScale({s, s, 1});
    }
}

ENG_REGISTER(VideoWaiting) {
    t.field("timeoutSeconds", &VideoWaiting::timeoutSeconds)
        .method("requestVideo", &VideoWaiting::requestVideo)
        .method("VideoWatches", &VideoWaiting::VideoWatches)
        .method("RewardedVideoFailed", &VideoWaiting::RewardedVideoFailed);
}
