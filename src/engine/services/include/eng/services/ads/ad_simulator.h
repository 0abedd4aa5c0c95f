#pragma once
// What the four simulated ad networks share: fill per ad kind, load delays, the outcome of the
// next rewarded video, events delivered on later frames, and the test-ad screen.
//
// Settings come from the configuration, "ads.sim" for every network overlaid by "ads.sim.A"
// (B, C, D) for one: "fill" ("ready" or "empty", or an object by kind), "loadSeconds",
// "videoSeconds", "outcome" ("user", "complete", "skip", "closeearly", "fail"), "rewardAmount",
// "rewardName". Outcome "user" leaves the video to the player: it runs `videoSeconds` and the
// close control ends it early or, after the end, with the reward.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/services/overlay.h"

namespace eng::ads {

enum class AdKind { Interstitial, Rewarded, Banner };
/// "interstitial", "rewarded", "banner".
const char* kindName(AdKind k);
bool parseKind(const std::string& text, AdKind& out);

/// What the next shown rewarded video does.
enum class Outcome { User, Complete, Skip, CloseEarly, Fail };
bool parseOutcome(const std::string& text, Outcome& out);

/// How a shown ad ended.
enum class ShowEnd { Completed, Skipped, ClosedEarly, Failed };

struct SimSettings {
    std::array<bool, 3> fill{true, true, true}; ///< by AdKind
    double loadSeconds = 1;
    double videoSeconds = 5;
    Outcome outcome = Outcome::User;
    int rewardAmount = 10;
    std::string rewardName = "coins";
};
/// The settings of network `letter` from the configuration.
SimSettings settingsFromConfig(char letter);

class AdSimulator {
  public:
    AdSimulator(char letter, Overlay& overlay, SimSettings settings);

    char letter() const { return letter_; }
    const SimSettings& settings() const { return settings_; }
    bool fill(AdKind k) const { return settings_.fill[static_cast<size_t>(k)]; }
    /// Changes the fill; the network's listener hears it (a network with fill again completes
    /// the loads it is waiting on).
    void setFill(AdKind k, bool on);
    void onFillChanged(std::function<void(AdKind, bool)> fn) { fillChanged_ = std::move(fn); }
    /// The outcome of the next shown rewarded video only.
    void setNextOutcome(Outcome o) { nextOutcome_ = o; }

    /// Runs `fn` on a later frame, once `seconds` of real time have passed.
    void later(double seconds, std::function<void()> fn);
    /// Delivers the events that are due; called once a frame.
    void pump(double realNow, uint64_t frame);

    /// Opens the test-ad screen for a kind. `ended` runs on a later frame, once.
    void present(AdKind kind, std::function<void(ShowEnd)> ended);
    /// Ads shown of that kind since start.
    int shown(AdKind k) const { return shown_[static_cast<size_t>(k)]; }
    bool showing() const;

    /// An ad request as the network received it: what, for which unit or placement, and whether
    /// it was tagged for a child-directed audience.
    struct Request {
        AdKind kind;
        std::string unit;
        bool childDirected;
    };
    void noteRequest(AdKind kind, std::string unit, bool childDirected) {
        requests_.push_back({kind, std::move(unit), childDirected});
    }
    /// Every request so far, oldest first.
    const std::vector<Request>& requests() const { return requests_; }
    /// Requests of a kind; with `childOnly`, only those tagged child-directed.
    int requestCount(AdKind k, bool childOnly) const;

    /// The banner strip: shown at the bottom (or top) with `size` in design pixels.
    void showBanner(Vec2 size, bool top);
    void hideBanner();
    bool bannerOnScreen() const;

  private:
    struct Pending {
        double due;
        uint64_t frame;
        std::function<void()> fn;
    };
    char letter_;
    Overlay& overlay_;
    SimSettings settings_;
    std::optional<Outcome> nextOutcome_;
    std::function<void(AdKind, bool)> fillChanged_;
    std::vector<Pending> pending_;
    std::vector<Request> requests_;
    double now_ = 0;
    uint64_t frame_ = 0;
    std::array<int, 3> shown_{};
    int screen_ = 0, banner_ = 0;
};

} // namespace eng::ads
