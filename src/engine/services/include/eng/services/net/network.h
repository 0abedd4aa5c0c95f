#pragma once
// Internet reachability and ICMP ping. Live, reachability means a network interface other than
// loopback is up with an address (what a phone reports as wifi or carrier data), and a ping is a
// real ICMP echo on a background thread (an unprivileged ICMP socket where the system allows
// one, else a raw socket), polled from the main thread. Scripted (headless runs), both are
// whatever the script says: reachability is a switch and each ping takes the next queued reply
// (a time in ms, or none: it never answers), else the default reply; replies arrive after their
// time in the run's (simulated) real time, so runs repeat.
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class PingRequest {
  public:
    virtual ~PingRequest() = default;
    /// The echo came back, or the ping failed for good.
    virtual bool isDone() const = 0;
    /// Reply time in ms once done; -1 when no reply will come (error).
    virtual int timeMs() const = 0;
};

class Network {
  public:
    /// `scripted`: the headless form described above.
    explicit Network(bool scripted);
    bool scripted() const { return scripted_; }

    /// Whether the device has any internet reachability.
    bool reachable() const;
    /// Switches reachability to a scripted value (the driver's `online`).
    void setReachable(bool on) { forced_ = on; }

    /// Off: the device reads as offline and a ping never leaves it (it never answers), whatever
    /// the interfaces or a script say.
    void setAllowed(bool on) { allowed_ = on; }
    bool allowed() const { return allowed_; }

    /// Pings that left the device (scripted: that would have), since start.
    int pingsSent() const { return pingsSent_; }

    /// Starts a ping to an IPv4 address or host name.
    std::shared_ptr<PingRequest> ping(const std::string& address);
    /// The next scripted ping answers after `ms` (nullopt: never answers).
    void queuePing(std::optional<int> ms) { queued_.push_back(ms); }

    /// Advances scripted pings to this real time.
    void tick(double realNow) { *clock_ = realNow; }

  private:
    bool scripted_;
    bool allowed_ = true;
    int pingsSent_ = 0;
    std::optional<bool> forced_;
    bool scriptedOnline_ = true;
    std::deque<std::optional<int>> queued_;
    std::optional<int> defaultPing_ = 30;
    std::shared_ptr<double> clock_ = std::make_shared<double>(0);
};

/// Whether a non-loopback interface is up with an address.
bool anyInterfaceUp();

} // namespace eng
