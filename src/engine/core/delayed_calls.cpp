/*
 * Runs component methods by name once their time comes. add queues a call against the clock last
 * given, and run fires what is due. cancel only sets a flag, so entries keep their index while run
 * walks the list; run erases the flagged ones at its end.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "eng/core/component.h"
#include "eng/core/log.h"
#include "eng/core/runtime.h"
#include "eng/core/type_registry.h"

namespace eng {

void DelayedCalls::add(Component& c, std::string_view method, float delay, float interval) {
    if (!c.type().method(method)) {
        log::warning("call '" + std::string(method) + "' not scheduled: " + c.describe() +
                     " has no such method");
        return;
    }
    calls_.push_back({c.handle(), std::string(method), now_ + std::max(0.0f, delay), interval});
}

void DelayedCalls::cancel(const Component& c, std::string_view method) {
    for (auto& call : calls_)
        if (call.owner == c.handle() && (method.empty() || call.method == method))
            call.cancelled = true;
}

bool DelayedCalls::pending(const Component& c, std::string_view method) const {
    for (auto& call : calls_)
        if (!call.cancelled && call.owner == c.handle() && call.method == method) return true;
    return false;
}

void DelayedCalls::run(double now) {
    now_ = now;
    // Calls added by a running method land past n and wait for the next run, so a zero delay
    // cannot loop within one.
    const size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || calls_[i].due > now) continue;
        auto* c = static_cast<Component*>(Tracked::resolve(calls_[i].owner));
        if (!c) {
            calls_[i].cancelled = true;
            continue;
        }
        // Copied, because the method may add calls and make the vector move its elements.
        std::string method = calls_[i].method;
        // Settled before the call, so a method can cancel its own repetition. The next time counts
        // from the old one: due at 1.0 every 0.5, a run at 2.2 fires once and leaves 1.5 for the
        // next run.
        if (calls_[i].interval >= 0)
            calls_[i].due += std::max(calls_[i].interval, 1e-4f);
        else
            calls_[i].cancelled = true;
        // Calls on inactive objects are skipped but kept, as a paused timer would be.
        if (!c->object().activeInHierarchy()) continue;
        guard([&] { c->call(method); },
              [&] { return "delayed call " + method + " of " + c->describe(); });
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

} // namespace eng
