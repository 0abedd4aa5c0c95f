/*
 * Waits in a routine for the network to become reachable, initialises the four ad wrappers once
 * and ends. A game configured without ad networks leaves before the first check, so it needs none
 * of the wrapper instances.
 */
#include "ads/AdsInitilizer.h"

#include "ads/AssignAdIds_CB.h"
#include "ads/InitializeZentra_CB.h"
#include "ads/IntiizePellow_CB.h"
#include "ads/IntitializeOrvaneAds_CB.h"
#include "ads/IntitializeVistraAds_CB.h"
#include "eng/core/log.h"
#include "eng/services/engine.h"
#include "eng/services/net/network.h"

namespace {
constexpr const char* kInitialize = "InitializeWhenOnline";
} // namespace

void AdsInitilizer::start() {
    startRoutine(kInitialize);
}

eng::Routine AdsInitilizer::InitializeWhenOnline() {
    if (!AssignAdIds_CB::networksPresent()) {
        eng::log::info("ADS: no ad network in this game; none is started");
        co_return;
    }
    for (;;) {
        co_await eng::waitRealtime(1);
        if (eng::Engine::current().network().reachable()) {
            IntitializeOrvaneAds_CB::_instance->Initialize();
            InitializeZentra_CB::instance->Initialize();
            IntitializeVistraAds_CB::instance->Initialize();
            IntiizePellow_CB::instance->Initialize();
            co_return;
        }
        // Together with the one second at the top of the loop this puts the checks at about 1, 32
        // and 63 s.
        co_await eng::waitRealtime(30);
    }
}

ENG_REGISTER(AdsInitilizer) {
    t.routine(kInitialize, &AdsInitilizer::InitializeWhenOnline);
}
