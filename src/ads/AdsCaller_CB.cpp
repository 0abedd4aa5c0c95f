/*
 * Decides whether an interstitial may be asked for and which network shows it. Enabling the
 * component or calling it through the configuration object first checks reachability, then starts
 * a ping whose answer arrives later in InternetResponce. That answer and the remote "showAds"
 * switch choose between the full waterfall and network B alone. OrvaneAd and CallStaticAd can also
 * be called directly, which bypasses these checks.
 */
#include "ads/AdsCaller_CB.h"

#include "ads/CheckInternetConnectivity_CB.h"
#include "ads/InitializeZentra_CB.h"
#include "ads/IntiizePellow_CB.h"
#include "ads/IntitializeOrvaneAds_CB.h"
#include "ads/IntitializeVistraAds_CB.h"
#include "eng/core/guard.h"
#include "eng/services/engine.h"
#include "eng/services/net/network.h"
#include "eng/services/remote_config.h"

namespace {
bool reachable() {
    return eng::Engine::current().network().reachable();
}
} // namespace

void AdsCaller_CB::onEnable() {
    if (isSplash) return;
    // A scene started on its own (tests, the driver's `start N`) has no ad system to ask.
    AssignAdIds_CB* cfg = AssignAdIds_CB::instance.get();
    if (!cfg || !CheckInternetConnectivity_CB::_instance.get()) return;
    if (cfg->wantToSkipFirstAd || !reachable()) return;
    probe();
}

// Both arguments are ignored. Unlike onEnable, this path does not look at wantToSkipFirstAd.
void AdsCaller_CB::CallingAdsThroughAssignIds(Adspref, bool) {
    if (reachable()) probe();
}

void AdsCaller_CB::probe() {
    // The answer comes on a later frame, when this component may be gone; the reference then
    // yields null and the answer is dropped.
    eng::CompRef<AdsCaller_CB> self(this);
    CheckInternetConnectivity_CB::_instance->CheckInternetConnection([self](bool resp, int p) {
        if (AdsCaller_CB* c = self.get())
            eng::guarded([&] { c->InternetResponce(resp, p); },
                         "AdsCaller_CB.InternetResponce on '" + c->object().path() + "'");
    });
}

// The switch defaults to false, so without a remote value even a good connection leads to network
// B alone.
void AdsCaller_CB::InternetResponce(bool resp, int) {
    if (resp && eng::Engine::current().remoteConfig().getBool("showAds", false))
        OrvaneAd();
    else
        CallStaticAd();
}

void AdsCaller_CB::OrvaneAd() {
    IntitializeOrvaneAds_CB& b = *IntitializeOrvaneAds_CB::_instance;
    if (b.HasOrvaneInterstialAvaible()) return b.ShowOrvaneInterstialAd();
    InitializeZentra_CB& d = *InitializeZentra_CB::instance;
    if (d.HasZentraInter()) return d.ShowZentraInter();
    // This load is for a later call; the present one moves on to the next network without waiting
    // for it.
    d.LoadZentraInter();
    IntitializeVistraAds_CB& a = *IntitializeVistraAds_CB::instance;
    if (a.HasVideoAd()) return a.ShowInterstitialAd();
    IntiizePellow_CB& c = *IntiizePellow_CB::instance;
    if (c.HasInterstitalAd()) return c.ShowInterstitialAd();
    c.LoadInterstitialAd();
}

// With no ad ready nothing is shown, and no other network is tried.
void AdsCaller_CB::CallStaticAd() {
    IntitializeOrvaneAds_CB& b = *IntitializeOrvaneAds_CB::_instance;
    if (b.HasOrvaneInterstialAvaible()) b.ShowOrvaneInterstialAd();
}

ENG_REGISTER(AdsCaller_CB) {
    t.field("AdsType", &AdsCaller_CB::AdsType)
        .field("isSplash", &AdsCaller_CB::isSplash)
        .method("OrvaneAd", &AdsCaller_CB::OrvaneAd)
        .method("CallingToAds", &AdsCaller_CB::CallingToAds)
        .method("CallStaticAd", &AdsCaller_CB::CallStaticAd);
}
