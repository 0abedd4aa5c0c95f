/*
 * Simulates a mediation network that fetches rewarded videos by itself and loads interstitials on
 * request. init() starts the first rewarded fetch and the end of each video starts the next, with
 * changes reported as availability on or off. State changes happen at once, while each() queues
 * the matching event for a later pump. Because of that delay, whatever an event carries must be
 * captured by value.
 */
#include "eng/services/ads/zentra_sdk.h"

#include "eng/core/log.h"

namespace eng::ads {

ZentraSdk::ZentraSdk(AdSimulator& sim) : sim_(sim) {
    sim_.onFillChanged([this](AdKind k, bool on) {
        if (k == AdKind::Interstitial) {
            // Fill arriving finishes a waiting or failed load at once; the pending timer then
            // finds the state changed and stops.
            if (on && (inter_ == State::NoFill || inter_ == State::Loading)) {
                inter_ = State::Loaded;
                each([](const ZentraEvents& e) {
                    if (e.interstitialReady) e.interstitialReady();
                });
            }
            if (!on && inter_ == State::Loaded) inter_ = State::Idle;
        } else if (k == AdKind::Rewarded && initialized_) {
            // Idle counts as well as NoFill and Loading. A video on screen is left alone, and the
            // fetch after it reads the new fill.
            if (on && rewarded_ != State::Loaded && rewarded_ != State::Showing)
                rewardedAvailable(true);
            if (!on && rewarded_ == State::Loaded) rewardedAvailable(false);
        }
    });
}

void ZentraSdk::each(const std::function<void(const ZentraEvents&)>& fn) {
    // The function is copied into the queue and the listener list is read at delivery, so a
    // listener added after the event was posted but before the pump still gets it.
    sim_.later(0, [this, fn] {
        std::erase_if(events_, [](const ZentraEvents& e) { return !Tracked::resolve(e.owner); });
        // A handler may add or remove listeners, so the loop runs over a copy.
        auto copy = events_;
        for (auto& e : copy)
            if (Tracked::resolve(e.owner)) fn(e);
    });
}

void ZentraSdk::validateIntegration() {
    log::info("ADS: network D integration: simulator, every adapter present");
}

void ZentraSdk::setMetaData(const std::string& key, const std::string& value) {
    // Only the exact text "true" turns the flag on; any other value turns it off, and other keys
    // are ignored. Set it before init(), which makes the first rewarded request immediately.
    if (key == "is_child_directed") childDirected_ = value == "true";
}

void ZentraSdk::init(const std::string& appKey) {
    // A second call must not start another fetch over a video that is loaded or showing.
    if (initialized_) return;
    initialized_ = true;
    log::info("ADS: network D initialised for app key " + appKey);
    fetchRewarded();
}

void ZentraSdk::addEvents(ZentraEvents events) {
    events_.push_back(std::move(events));
}

void ZentraSdk::removeEvents(Handle owner) {
    std::erase_if(events_, [&](const ZentraEvents& e) { return e.owner == owner; });
}

void ZentraSdk::rewardedAvailable(bool on) {
    // Unavailable is stored as NoFill. Nothing here retries from that state; the next video comes
    // when fill is turned on.
    rewarded_ = on ? State::Loaded : State::NoFill;
    each([on](const ZentraEvents& e) {
        if (e.rewardedAvailabilityChanged) e.rewardedAvailabilityChanged(on);
    });
}

void ZentraSdk::fetchRewarded() {
    rewarded_ = State::Loading;
    sim_.noteRequest(AdKind::Rewarded, "rewarded", childDirected_);
    sim_.later(sim_.settings().loadSeconds, [this] {
        if (rewarded_ != State::Loading) return;
        rewardedAvailable(sim_.fill(AdKind::Rewarded));
    });
}

void ZentraSdk::loadInterstitial() {
    // A loaded interstitial makes this call a silent no-op: ready is not sent a second time.
    if (!initialized_ || inter_ == State::Loading || inter_ == State::Showing ||
        inter_ == State::Loaded)
        return;
    inter_ = State::Loading;
    sim_.noteRequest(AdKind::Interstitial, "interstitial", childDirected_);
    sim_.later(sim_.settings().loadSeconds, [this] {
        if (inter_ != State::Loading) return;
        if (sim_.fill(AdKind::Interstitial)) {
            inter_ = State::Loaded;
            each([](const ZentraEvents& e) {
                if (e.interstitialReady) e.interstitialReady();
            });
            return;
        }
        inter_ = State::NoFill;
        each([](const ZentraEvents& e) {
            if (e.interstitialLoadFailed) e.interstitialLoadFailed(509, "No ads to show");
        });
    });
}

void ZentraSdk::showInterstitial() {
    // A show without a loaded ad is answered with a failure event rather than ignored, and the
    // state is untouched.
    if (inter_ != State::Loaded) {
        each([](const ZentraEvents& e) {
            if (e.interstitialShowFailed) e.interstitialShowFailed(509, "No ads to show");
        });
        return;
    }
    inter_ = State::Showing;
    // Queued before present(), so opened and succeeded arrive ahead of closed.
    each([](const ZentraEvents& e) {
        if (e.interstitialOpened) e.interstitialOpened();
        if (e.interstitialShowSucceeded) e.interstitialShowSucceeded();
    });
    sim_.present(AdKind::Interstitial, [this](ShowEnd) {
        inter_ = State::Idle;
        each([](const ZentraEvents& e) {
            if (e.interstitialClosed) e.interstitialClosed();
        });
    });
}

void ZentraSdk::showRewardedVideo() {
    if (rewarded_ != State::Loaded) {
        each([](const ZentraEvents& e) {
            if (e.rewardedShowFailed) e.rewardedShowFailed(509, "No ads to show");
        });
        return;
    }
    rewarded_ = State::Showing;
    each([](const ZentraEvents& e) {
        // The video is in use from here, so listeners hear that none is available before they hear
        // it opened.
        if (e.rewardedAvailabilityChanged) e.rewardedAvailabilityChanged(false);
        if (e.rewardedOpened) e.rewardedOpened();
        if (e.rewardedStarted) e.rewardedStarted();
    });
    sim_.present(AdKind::Rewarded, [this](ShowEnd how) {
        // Read when the ad ends and copied into the event, because each() runs it after this
        // function has returned.
        int amount = sim_.settings().rewardAmount;
        std::string reward = sim_.settings().rewardName;
        if (how == ShowEnd::Failed) {
            each([](const ZentraEvents& e) {
                if (e.rewardedShowFailed) e.rewardedShowFailed(520, "The video could not play");
            });
        } else {
            each([how, amount, reward](const ZentraEvents& e) {
                // Each listener gets ended, reward and closed in that order; a skipped or
                // early-closed video gives closed alone.
                if (how == ShowEnd::Completed) {
                    if (e.rewardedEnded) e.rewardedEnded();
                    if (e.rewarded) e.rewarded("DefaultRewardedVideo", amount, reward);
                }
                if (e.rewardedClosed) e.rewardedClosed();
            });
        }
        // Runs after a failure as well. It moves the state from Showing to Loading, without which
        // no further rewarded video could become available.
        fetchRewarded(); // a mediation network fetches the next video by itself
    });
}

} // namespace eng::ads
