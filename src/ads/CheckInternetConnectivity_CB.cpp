/*
 * Answers whether the device is online by pinging an address and polling for the reply in a
 * routine. The `busy` flag admits one probe at a time and `tempTime` measures its wait, so both
 * must be back at rest before the answer is delivered.
 */
#include "ads/CheckInternetConnectivity_CB.h"

#include "eng/core/config.h"
#include "eng/core/run_state.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/net/network.h"

namespace {
constexpr const char* kProbe = "Probe";
} // namespace

eng::CompRef<CheckInternetConnectivity_CB> CheckInternetConnectivity_CB::_instance;

void CheckInternetConnectivity_CB::awake() {
    if (!_instance.get()) _instance = this;
}

void CheckInternetConnectivity_CB::onDestroy() {
    if (_instance.get() == this) _instance = {};
}

void CheckInternetConnectivity_CB::CheckInternetConnection(Answer action) {
    if (busy) return;
    busy = true;
    startRoutine(Probe(std::move(action)), kProbe);
}

eng::Routine CheckInternetConnectivity_CB::Probe(Answer action) {
    std::string address = !pingAddress.empty()
                              ? pingAddress
                              : eng::Config::instance().getString("net.pingAddress", "8.8.8.8");
    auto ping = eng::Engine::current().network().ping(address);
    // Completion is tested before the time-out, so a finished ping leaves the loop without adding
    // more time.
    for (;;) {
        if (ping->isDone()) break;
        if (tempTime >= timeOut) break;
        tempTime += eng::deltaTime();
        co_await eng::wait(0.05f);
    }
    // Cleared before the callback runs, so the callback may itself start another probe.
    busy = false;
    // Decided before the reset below, which would make each probe look in time.
    bool inTime = tempTime < timeOut;
    tempTime = 0;
    // The limit is inclusive: a reply after 119 ms counts as online, one after 120 ms does not.
    int ms = ping->timeMs();
    // A ping that failed outright (no socket, no route) has no reply time: offline.
    bool online = inTime && ping->isDone() && ms >= 0 && ms <= kMaxReplyMs;
    action(online, ms);
}

ENG_REGISTER(CheckInternetConnectivity_CB) {
    t.field("timeOut", &CheckInternetConnectivity_CB::timeOut)
        .field("tempTime", &CheckInternetConnectivity_CB::tempTime)
        .field("busy", &CheckInternetConnectivity_CB::busy)
        .field("pingAddress", &CheckInternetConnectivity_CB::pingAddress);
    // awake() fills only an empty slot, so clearing it lets the next run's first probe take it.
    eng::addRunReset([] { CheckInternetConnectivity_CB::_instance = {}; });
}
