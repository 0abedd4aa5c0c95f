/*
 * Chooses which ad network shows a rewarded video. A request enters at CallRewardedAd(), which has
 * the connection tested; the answer arrives in InternetResponce(), which picks a network order
 * from a remote setting, and runOrder() tries that order. When nothing can be shown, the listener
 * is told through AdListeners::rewardedFailed(). A requester must therefore store itself in
 * callBackObject before it calls.
 */
#include "ads/WatchRewardedVideoAd_CB.h"

#include <initializer_list>

#include "ads/AdListeners.h"
#include "ads/AssignAdIds_CB.h"
#include "ads/CheckInternetConnectivity_CB.h"
#include "ads/InitializeZentra_CB.h"
#include "ads/IntiizePellow_CB.h"
#include "ads/IntitializeOrvaneAds_CB.h"
#include "ads/IntitializeVistraAds_CB.h"
#include "eng/core/guard.h"
#include "eng/core/run_state.h"
#include "eng/core/translations.h"
#include "eng/services/engine.h"
#include "eng/services/net/network.h"
#include "eng/services/remote_config.h"
#include "eng/services/services.h"

namespace {
// These stay untranslated here because toast() translates when it shows them; pass it the raw
// text, not a result of eng::tr().
constexpr const char* kNoInternet = N_("Sorry,No Internet Connection");
constexpr const char* kSlow = N_("Sorry, Internet Seems to be slow.");

bool reachable() {
    return eng::Engine::current().network().reachable();
}

void toast(const char* text) {
    eng::Engine::current().services().toast(eng::tr(text));
}

// Asks the networks in order with their has-rewarded check (which loads when it answers no)
// and shows the first that has a video. A network whose wrapper is missing has none.
bool showFirst(std::initializer_list<char> order) {
    // Networks after the first one with a video are not asked, so they are not made to load
    // either. With B, D, C, A, if B has none and D has one, D shows it and C and A stay untouched.
    for (char net : order) {
        switch (net) {
        case 'A':
            if (auto* a = IntitializeVistraAds_CB::instance.get(); a && a->HasRewardedVideoAd()) {
                a->ShowRewardedVideo();
                return true;
            }
            break;
        case 'B':
            if (auto* b = IntitializeOrvaneAds_CB::_instance.get(); b && b->HasRewardedAvaiable()) {
                b->ShowRewardedAds();
                return true;
            }
            break;
        case 'C':
            if (auto* c = IntiizePellow_CB::instance.get(); c && c->HasRewardedAd()) {
                c->ShowRewardedAd();
                return true;
            }
            break;
        case 'D':
            if (auto* d = InitializeZentra_CB::instance.get(); d && d->HasZentraRewarded()) {
                d->ShowZentraRewarded();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

// One network order: reachability again, then the networks; `noVideoToast` when none has one.
void runOrder(std::initializer_list<char> order, const char* noVideoToast) {
    // Needed here as well, since CallRewardedAdPerPellow() and the testing path arrive without an
    // earlier check.
    if (!reachable()) {
        AdListeners::rewardedFailed();
        toast(kNoInternet);
        return;
    }
    if (showFirst(order)) return;
    AdListeners::rewardedFailed();
    // A null text drops only the toast; the listener has been told already.
    if (noVideoToast) toast(noVideoToast);
}
} // namespace

eng::CompRef<WatchRewardedVideoAd_CB> WatchRewardedVideoAd_CB::instance;
eng::ObjRef WatchRewardedVideoAd_CB::callBackObject;

void WatchRewardedVideoAd_CB::start() {
    instance = this;
}

void WatchRewardedVideoAd_CB::onDestroy() {
    // Cleared only while it still points here: if another coordinator has started meanwhile, the
    // end of this one must not wipe its registration.
    if (instance.get() == this) instance = {};
}

void WatchRewardedVideoAd_CB::CallRewardedAd() {
    if (!AssignAdIds_CB::networksPresent()) {
        AdListeners::rewardedFailed();
        toast(kNoVideo);
        return;
    }
    // Testing skips both the connection test and the remote setting and goes straight to A, B, C.
    if (AssignAdIds_CB::instance->TestingInEditor) return CallRewardedAdVistra();
    if (reachable()) {
        // The callback holds this reference instead of a bare pointer, so an answer that comes
        // after the component is destroyed is dropped.
        eng::CompRef<WatchRewardedVideoAd_CB> self(this);
        CheckInternetConnectivity_CB::_instance->CheckInternetConnection([self](bool r, int p) {
            if (auto* w = self.get())
                eng::guarded([&] { w->InternetResponce(r, p); },
                             "WatchRewardedVideoAd_CB.InternetResponce on '" + w->object().path() +
                                 "'");
        });
        return;
    }
    AdListeners::rewardedFailed();
    toast(kNoInternet);
}

// On a good answer "showAds" selects B, D, C, A; when it is false or not set, only B is asked and
// a miss shows no toast. On a bad answer B still gets a try, and the toast about a slow connection
// appears only if it has no video. The second argument is ignored.
void WatchRewardedVideoAd_CB::InternetResponce(bool resp, int) {
    if (resp) {
        if (eng::Engine::current().remoteConfig().getBool("showAds", false))
            CallRewardedAdPerOrvanee();
        else
            CallOrvaneeRewarded();
        return;
    }
    if (showFirst({'B'})) return;
    AdListeners::rewardedFailed();
    toast(kSlow);
}

void WatchRewardedVideoAd_CB::CallRewardedAdVistra() {
    runOrder({'A', 'B', 'C'}, kNoVideo);
}

void WatchRewardedVideoAd_CB::CallOrvaneeRewarded() {
    runOrder({'B'}, nullptr);
}

void WatchRewardedVideoAd_CB::CallRewardedAdPerOrvanee() {
    runOrder({'B', 'D', 'C', 'A'}, kNoVideo);
}

void WatchRewardedVideoAd_CB::CallRewardedAdPerPellow() {
    runOrder({'C', 'B', 'A'}, kNoVideo);
}

ENG_REGISTER(WatchRewardedVideoAd_CB) {
    t.staticField("callBackObject", &WatchRewardedVideoAd_CB::callBackObject)
        .method("CallRewardedAd", &WatchRewardedVideoAd_CB::CallRewardedAd)
        .method("CallRewardedAdVistra", &WatchRewardedVideoAd_CB::CallRewardedAdVistra)
        .method("CallOrvaneeRewarded", &WatchRewardedVideoAd_CB::CallOrvaneeRewarded)
        .method("CallRewardedAdPerOrvanee", &WatchRewardedVideoAd_CB::CallRewardedAdPerOrvanee)
        .method("CallRewardedAdPerPellow", &WatchRewardedVideoAd_CB::CallRewardedAdPerPellow)
        .method("CallToRewardedAd", &WatchRewardedVideoAd_CB::CallToRewardedAd);
    // The statics outlive a scene, so they are emptied on a run reset; otherwise the next run
    // would start with references from the last one.
    eng::addRunReset([] {
        WatchRewardedVideoAd_CB::instance = {};
        WatchRewardedVideoAd_CB::callBackObject = {};
    });
}
