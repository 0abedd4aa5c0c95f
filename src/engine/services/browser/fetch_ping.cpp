// The browser's form of the ping: a page has neither raw sockets nor threads, so the echo is a
// timed request. With `net.web.pingUrl` set, the time until any reply to a no-cors, uncached
// GET of that link (the reply's body is never read, so another origin's link serves); without
// it, the browser's online state, answered at once. The address the game pings is not used:
// a page cannot reach a bare host.
#include <emscripten.h>

#include <memory>
#include <string>

#include "eng/core/config.h"
#include "eng/core/log.h"
#include "engine/services/net/icmp_ping.h"

namespace eng {

// clang-format off
EM_JS(int, lv_ping_start, (const char* url, int waitMs), {
    var pings = Module.lvPings || (Module.lvPings = { next: 1, done: {} });
    var id = pings.next++;
    var started = performance.now();
    var ctrl = typeof AbortController !== "undefined" ? new AbortController() : null;
    var timer = setTimeout(function() { if (ctrl) ctrl.abort(); pings.done[id] = -1; }, waitMs);
    fetch(UTF8ToString(url), { mode: "no-cors", cache: "no-store", signal: ctrl && ctrl.signal })
        .then(function() {
            clearTimeout(timer);
            if (!(id in pings.done)) pings.done[id] = Math.max(0, Math.round(performance.now() - started));
        }, function() { clearTimeout(timer); if (!(id in pings.done)) pings.done[id] = -1; });
    return id;
});
EM_JS(int, lv_ping_result, (int id), {
    var pings = Module.lvPings;
    if (!pings || !(id in pings.done)) return -2;
    return pings.done[id];
});
EM_JS(void, lv_ping_forget, (int id), {
    if (Module.lvPings) delete Module.lvPings.done[id];
});
// clang-format on

namespace {

constexpr int kWaitMs = 2000; // as the echo's wait
constexpr int kPending = -2;

class FetchPing final : public PingRequest {
  public:
    explicit FetchPing(const std::string& url) : id_(lv_ping_start(url.c_str(), kWaitMs)) {}
    ~FetchPing() override { lv_ping_forget(id_); }
    bool isDone() const override { return result() != kPending; }
    int timeMs() const override {
        int r = result();
        return r == kPending ? -1 : r;
    }

  private:
    int result() const {
        if (result_ == kPending) result_ = lv_ping_result(id_);
        return result_;
    }
    int id_;
    mutable int result_ = kPending;
};

class OnlineStatePing final : public PingRequest {
  public:
    OnlineStatePing() : online_(anyInterfaceUp()) {}
    bool isDone() const override { return true; }
    int timeMs() const override { return online_ ? 1 : -1; }

  private:
    bool online_;
};

} // namespace

std::shared_ptr<PingRequest> startIcmpPing(const std::string& /*address*/) {
    const std::string url = Config::instance().getString("net.web.pingUrl", "");
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0)
        return std::make_shared<FetchPing>(url);
    return std::make_shared<OnlineStatePing>();
}

} // namespace eng
