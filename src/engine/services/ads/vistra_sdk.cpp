/*
 * Simulates a network addressed by placement name, where each name maps to an ad kind and has its
 * own load state. Loading leads to a ready or error event, and showing leads to start and then
 * finish. Events go to every listener whose owner is alive. Calls from the game never reach a
 * listener directly: the event is posted to the simulator and sent on a later pump.
 */
#include "eng/services/ads/vistra_sdk.h"

#include "eng/core/config.h"
#include "eng/core/log.h"

namespace eng::ads {

VistraSdk::VistraSdk(AdSimulator& sim) : sim_(sim) {
    // Built-in names, which the config can remap or extend: {"shop": "rewarded"} adds a rewarded
    // placement. Entries whose value is not a known kind are skipped.
    kinds_ = {{"video", AdKind::Interstitial},
              {"rewardedVideo", AdKind::Rewarded},
              {"bannerPlacement", AdKind::Banner}};
    auto j = Config::instance().get("ads.sim.A.placements");
    if (j.is_object())
        for (auto& [name, kind] : j.items()) {
            AdKind k;
            if (kind.is_string() && parseKind(kind.get<std::string>(), k)) kinds_[name] = k;
        }
    sim_.onFillChanged([this](AdKind k, bool on) {
        for (auto& [placement, st] : state_) {
            if (kindOf(placement) != k) continue;
            // becomeReady writes to a key that already exists, so the map does not change shape
            // during this loop.
            if (on && (st == State::NoFill || st == State::Loading)) becomeReady(placement);
            if (!on && st == State::Loaded) st = State::Idle;
        }
    });
}

AdKind VistraSdk::kindOf(const std::string& placement) const {
    auto it = kinds_.find(placement);
    // An unlisted placement is treated as an interstitial.
    return it == kinds_.end() ? AdKind::Interstitial : it->second;
}

void VistraSdk::addListener(VistraListener l) {
    listeners_.push_back(std::move(l));
}

void VistraSdk::removeListener(Handle owner) {
    std::erase_if(listeners_, [&](const VistraListener& l) { return l.owner == owner; });
}

void VistraSdk::each(const std::function<void(const VistraListener&)>& fn) {
    // Listeners of dead owners are dropped here, so an owner that vanishes without calling
    // removeListener does not stay in the list.
    std::erase_if(listeners_, [](const VistraListener& l) { return !Tracked::resolve(l.owner); });
    auto copy = listeners_; // a handler may remove itself
    // Resolved again because a handler earlier in this round may have destroyed a later owner.
    for (auto& l : copy)
        if (Tracked::resolve(l.owner)) fn(l);
}

void VistraSdk::initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = true;
    log::info("ADS: network A initialised" + std::string(testMode ? " in test mode" : ""));
}

void VistraSdk::becomeReady(const std::string& placement) {
    state_[placement] = State::Loaded;
    sim_.later(0, [this, placement] {
        // If the placement was shown or lost its fill since the post, ready would be false news,
        // so it is not sent.
        if (state_[placement] != State::Loaded) return;
        each([&](const VistraListener& l) {
            if (l.ready) l.ready(placement);
        });
    });
}

void VistraSdk::load(const std::string& placement) {
    // The first load of a name creates its entry, which is what makes the placement visible to
    // fill changes.
    State& st = state_[placement];
    if (st == State::Loading) return;
    // Reports ready again without counting a new request.
    if (st == State::Loaded) return becomeReady(placement);
    st = State::Loading;
    sim_.noteRequest(kindOf(placement), placement, childDirected_);
    sim_.later(sim_.settings().loadSeconds, [this, placement] {
        if (state_[placement] != State::Loading) return;
        if (sim_.fill(kindOf(placement))) return becomeReady(placement);
        state_[placement] = State::NoFill;
        each([&](const VistraListener& l) {
            if (l.error) l.error("no fill for placement " + placement);
        });
    });
}

bool VistraSdk::isReady(const std::string& placement) const {
    auto it = state_.find(placement);
    // Loading works before initialize(), but nothing is ready, and so nothing can be shown, until
    // that call is made. The lookup uses find so that asking does not add an entry.
    return initialized_ && it != state_.end() && it->second == State::Loaded;
}

void VistraSdk::show(const std::string& placement) {
    if (!isReady(placement)) {
        // A refused show still ends in finish with Failed, so game code that waits for finish is
        // not left hanging.
        sim_.later(0, [this, placement] {
            each([&](const VistraListener& l) {
                if (l.error) l.error("placement " + placement + " is not ready");
                if (l.finish) l.finish(placement, FinishState::Failed);
            });
        });
        return;
    }
    // The ad is used up at once: a second show without another load takes the not-ready path
    // above.
    state_[placement] = State::Idle;
    sim_.later(0, [this, placement] {
        each([&](const VistraListener& l) {
            if (l.start) l.start(placement);
        });
    });
    sim_.present(kindOf(placement), [this, placement](ShowEnd how) {
        // ClosedEarly and Skipped both become Skipped, as this network does not tell them apart.
        FinishState r = how == ShowEnd::Completed ? FinishState::Completed
                        : how == ShowEnd::Failed  ? FinishState::Failed
                                                  : FinishState::Skipped;
        each([&](const VistraListener& l) {
            if (l.finish) l.finish(placement, r);
        });
    });
}

void VistraSdk::showBanner(const std::string& placement) {
    if (!isReady(placement)) return;
    // The placement stays Loaded, so a hidden banner can be shown again without loading. Positions
    // other than TopCenter go to the bottom.
    sim_.showBanner({480, 56}, bannerPos_ == BannerPosition::TopCenter);
}

void VistraSdk::hideBanner() {
    sim_.hideBanner();
}

} // namespace eng::ads
