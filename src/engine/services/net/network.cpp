/*
 * Answers whether the network is reachable and starts pings, either for real or from a script.
 * With allowed_ off, nothing is sent and a ping never completes. A scripted ping finishes by the
 * shared clock_ instead of a thread, so its timing follows whoever advances that clock.
 */
#include "eng/services/net/network.h"

#include "eng/core/config.h"
#include "eng/core/log.h"
#include "engine/services/net/icmp_ping.h"

namespace eng {

namespace {
class ScriptedPing final : public PingRequest {
  public:
    ScriptedPing(std::shared_ptr<double> clock, std::optional<int> ms)
        : clock_(std::move(clock)), ms_(ms), due_(*clock_ + (ms ? *ms / 1000.0 : 0)) {}
    // The small margin absorbs rounding in a clock summed from fractions. Without a reply time the
    // request stays pending.
    bool isDone() const override { return ms_ && *clock_ + 1e-9 >= due_; }
    int timeMs() const override { return isDone() ? *ms_ : -1; }

  private:
    std::shared_ptr<double> clock_;
    std::optional<int> ms_;
    double due_;
};
} // namespace

Network::Network(bool scripted) : scripted_(scripted) {
    auto& c = Config::instance();
    scriptedOnline_ = c.getBool("net.scripted.online", true);
    auto def = c.get("net.scripted.pingMs", 30);
    // A value that is not an integer, such as null, scripts a ping that gets no reply.
    defaultPing_ = def.is_number_integer() ? std::optional<int>(def.get<int>()) : std::nullopt;
}

bool Network::reachable() const {
    if (!allowed_) return false;
    if (forced_) return *forced_;
    return scripted_ ? scriptedOnline_ : anyInterfaceUp();
}

std::shared_ptr<PingRequest> Network::ping(const std::string& address) {
    if (!allowed_) {
        log::info("NET: no ping (online features are off)");
        return std::make_shared<ScriptedPing>(clock_, std::nullopt);
    }
    ++pingsSent_;
    if (!scripted_) return startIcmpPing(address);
    std::optional<int> reply = defaultPing_;
    // Queued replies are used up first, one per ping; then the default applies.
    if (!queued_.empty()) {
        reply = queued_.front();
        queued_.pop_front();
    }
    return std::make_shared<ScriptedPing>(clock_, reply);
}

} // namespace eng
