/*
 * Simulates a network whose banners and interstitials are objects with ids, while one shared
 * rewarded ad serves every subscriber. A load goes from Loading to Loaded or NoFill after the
 * configured delay, and a show goes through Showing back to Idle. Callbacks posted to the
 * simulator look their ad up again by id and recheck its state when they run, so an ad destroyed
 * or changed in the meantime is left alone. Handlers run only while their owner still resolves.
 */
#include "eng/services/ads/orvane_sdk.h"

#include "eng/core/log.h"

namespace eng::ads {

OrvaneSdk::OrvaneSdk(AdSimulator& sim) : sim_(sim) {
    sim_.onFillChanged([this](AdKind k, bool on) {
        std::vector<int> ids;
        for (auto& [id, a] : ads_)
            if (a.kind == k) ids.push_back(id);
        for (int id : ids) {
            Ad& a = ads_[id];
            // Turning fill on completes a load that is waiting or has already failed. The load's
            // own timer then finds the state is no longer Loading and does nothing.
            if (on && (a.state == State::NoFill || a.state == State::Loading)) becomeLoaded(id);
            // Withdraws the ad without an event. A loaded event still in the queue checks the
            // state and stays silent.
            if (!on && a.state == State::Loaded) a.state = State::Idle;
        }
        if (k != AdKind::Rewarded) return;
        if (on && (rewarded_.state == State::NoFill || rewarded_.state == State::Loading))
            rewardedLoadedNow();
        if (!on && rewarded_.state == State::Loaded) rewarded_.state = State::Idle;
    });
}

void OrvaneSdk::initialize(const std::string& appId, std::function<void()> done) {
    log::info("ADS: network B starting for app " + appId);
    // initialized_ becomes true on a later pump, just before done is called, not when initialize
    // returns.
    sim_.later(0, [this, done = std::move(done)] {
        initialized_ = true;
        if (done) done();
    });
}

OrvaneSdk::Ad* OrvaneSdk::ad(int id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

void OrvaneSdk::fire(int id, const std::function<void(const OrvaneAdEvents&)>& fn) {
    Ad* a = ad(id);
    // Does nothing for a destroyed ad or for a handler whose owner is gone.
    if (!a || !Tracked::resolve(a->events.owner)) return;
    OrvaneAdEvents copy = a->events; // a handler may destroy the ad
    fn(copy);
}

void OrvaneSdk::fireRewarded(const std::function<void(const OrvaneRewardedEvents&)>& fn) {
    // Works on a copy because a handler may subscribe another listener, and growing the vector
    // would break the loop. The owner is resolved just before each call, since an earlier handler
    // may have destroyed it.
    auto copy = rewardedEvents_;
    for (auto& e : copy)
        if (Tracked::resolve(e.owner)) fn(e);
}

int OrvaneSdk::createBanner(const std::string& unitId, BannerSize size, AdPosition position) {
    int id = nextId_++;
    Ad a;
    a.kind = AdKind::Banner;
    a.unitId = unitId;
    a.size = size;
    a.position = position;
    ads_[id] = a;
    return id;
}

void OrvaneSdk::setBannerEvents(int banner, OrvaneAdEvents events) {
    if (Ad* a = ad(banner)) a->events = std::move(events);
}

void OrvaneSdk::loadAd(int id, const AdRequest& request) {
    Ad* a = ad(id);
    // A repeat call while loading or showing is dropped and not counted as a request. An ad that
    // is already Loaded does load again, and is not showable until that finishes.
    if (!a || a->state == State::Loading || a->state == State::Showing) return;
    requests.push_back({a->kind, a->unitId, request});
    sim_.noteRequest(a->kind, a->unitId, request.childDirected);
    a->state = State::Loading;
    sim_.later(sim_.settings().loadSeconds, [this, id] {
        // The id is captured rather than the pointer, as the ad may be destroyed during the delay.
        Ad* a = ad(id);
        if (!a || a->state != State::Loading) return;
        if (sim_.fill(a->kind)) return becomeLoaded(id);
        a->state = State::NoFill;
        fire(id, [](const OrvaneAdEvents& e) {
            if (e.failedToLoad) e.failedToLoad("No fill");
        });
    });
}

void OrvaneSdk::becomeLoaded(int id) {
    // The state changes at once, so the ad can be shown straight away, while the event follows on
    // a later pump.
    ads_[id].state = State::Loaded;
    sim_.later(0, [this, id] {
        Ad* a = ad(id);
        if (!a || a->state != State::Loaded) return;
        // Drawn before the event goes out, so a loaded handler that hides or destroys the banner
        // acts on what is already on screen.
        if (a->kind == AdKind::Banner) drawBanner(id);
        fire(id, [](const OrvaneAdEvents& e) {
            if (e.loaded) e.loaded();
        });
    });
}

void OrvaneSdk::loadBanner(int banner, const AdRequest& request) {
    loadAd(banner, request);
}

void OrvaneSdk::drawBanner(int id) {
    Ad* a = ad(id);
    // Called both when a load finishes and when the game shows the banner; the strip appears once
    // the ad is both loaded and visible, whichever comes last.
    if (!a || a->state != State::Loaded || !a->visible) return sim_.hideBanner();
    // A landscape phone's banner heights, in design pixels: thin enough to leave the scene's
    // controls clear.
    Vec2 size = a->size == BannerSize::Standard  ? Vec2{480, 56}
                : a->size == BannerSize::IABFull ? Vec2{700, 64}
                                                 : Vec2{1280, 56};
    // The simulator has only a top and a bottom strip, so any position outside these three goes to
    // the bottom.
    bool top = a->position == AdPosition::Top || a->position == AdPosition::TopLeft ||
               a->position == AdPosition::TopRight;
    sim_.showBanner(size, top);
}

void OrvaneSdk::showBanner(int banner) {
    if (Ad* a = ad(banner)) {
        a->visible = true;
        drawBanner(banner);
    }
}

void OrvaneSdk::hideBanner(int banner) {
    if (Ad* a = ad(banner)) {
        // The ad keeps its loaded state, so a later showBanner can draw it without a new load.
        a->visible = false;
        sim_.hideBanner();
    }
}

void OrvaneSdk::destroyBanner(int banner) {
    if (!ad(banner)) return;
    ads_.erase(banner);
    sim_.hideBanner();
}

std::string OrvaneSdk::bannerState() const {
    // Ids only grow, so walking backwards finds the newest banner. The answer is the visibility
    // the game asked for, which may be "shown" while the banner is still loading.
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
        if (it->second.kind == AdKind::Banner) return it->second.visible ? "shown" : "hidden";
    return "none";
}

int OrvaneSdk::createInterstitial(const std::string& unitId) {
    int id = nextId_++;
    Ad a;
    a.kind = AdKind::Interstitial;
    a.unitId = unitId;
    ads_[id] = a;
    return id;
}

void OrvaneSdk::setInterstitialEvents(int id, OrvaneAdEvents events) {
    if (Ad* a = ad(id)) a->events = std::move(events);
}

void OrvaneSdk::loadInterstitial(int id, const AdRequest& request) {
    loadAd(id, request);
}

bool OrvaneSdk::interstitialLoaded(int id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.state == State::Loaded;
}

void OrvaneSdk::showInterstitial(int id) {
    Ad* a = ad(id);
    if (!a || a->state != State::Loaded) return;
    a->state = State::Showing;
    // Posted before present(), so opened reaches the game ahead of closed.
    sim_.later(0, [this, id] {
        fire(id, [](const OrvaneAdEvents& e) {
            if (e.opened) e.opened();
        });
    });
    sim_.present(AdKind::Interstitial, [this, id](ShowEnd) {
        // Set to Idle before closed fires, so the handler can start the next load right there.
        if (Ad* a = ad(id)) a->state = State::Idle; // an interstitial object shows once
        fire(id, [](const OrvaneAdEvents& e) {
            if (e.closed) e.closed();
        });
    });
}

void OrvaneSdk::destroyInterstitial(int id) {
    ads_.erase(id);
}

void OrvaneSdk::addRewardedEvents(OrvaneRewardedEvents events) {
    rewardedEvents_.push_back(std::move(events));
}

void OrvaneSdk::rewardedLoadedNow() {
    rewarded_.state = State::Loaded;
    sim_.later(0, [this] {
        // The ad may have been shown or withdrawn since this was posted; loaded is then not
        // reported.
        if (rewarded_.state != State::Loaded) return;
        fireRewarded([](const OrvaneRewardedEvents& e) {
            if (e.loaded) e.loaded();
        });
    });
}

void OrvaneSdk::loadRewarded(const AdRequest& request, const std::string& unitId) {
    if (rewarded_.state == State::Loading || rewarded_.state == State::Showing) return;
    requests.push_back({AdKind::Rewarded, unitId, request});
    sim_.noteRequest(AdKind::Rewarded, unitId, request.childDirected);
    rewarded_.unitId = unitId;
    // An ad already in hand is announced again without the delay, though the call still counts as
    // a request and updates the unit id.
    if (rewarded_.state == State::Loaded) return rewardedLoadedNow();
    rewarded_.state = State::Loading;
    sim_.later(sim_.settings().loadSeconds, [this] {
        if (rewarded_.state != State::Loading) return;
        if (sim_.fill(AdKind::Rewarded)) return rewardedLoadedNow();
        rewarded_.state = State::NoFill;
        fireRewarded([](const OrvaneRewardedEvents& e) {
            if (e.failedToLoad) e.failedToLoad("No fill");
        });
    });
}

void OrvaneSdk::showRewarded() {
    if (rewarded_.state != State::Loaded) return;
    rewarded_.state = State::Showing;
    sim_.later(0, [this] {
        fireRewarded([](const OrvaneRewardedEvents& e) {
            if (e.opened) e.opened();
            if (e.started) e.started();
        });
    });
    sim_.present(AdKind::Rewarded, [this](ShowEnd how) {
        rewarded_.state = State::Idle;
        // A failure is reported through failedToLoad alone, with neither a reward nor closed after
        // it.
        if (how == ShowEnd::Failed) {
            fireRewarded([](const OrvaneRewardedEvents& e) {
                if (e.failedToLoad) e.failedToLoad("The video could not be played");
            });
            return;
        }
        double amount = sim_.settings().rewardAmount;
        std::string type = sim_.settings().rewardName;
        // Two passes, so every listener has heard of the reward before any of them hears closed.
        // Skipped and ClosedEarly endings send only closed.
        fireRewarded([&](const OrvaneRewardedEvents& e) {
            if (how == ShowEnd::Completed && e.rewarded) e.rewarded(amount, type);
        });
        fireRewarded([](const OrvaneRewardedEvents& e) {
            if (e.closed) e.closed();
        });
    });
}

} // namespace eng::ads
