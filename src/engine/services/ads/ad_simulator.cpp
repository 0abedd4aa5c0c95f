/*
 * Runs simulated ad networks on a timer queue and a set of configured outcomes. Settings are read
 * from config, a network's SDK posts its work through later(), and pump() runs what has come due.
 * present() opens a test panel and routes its ending back through the same queue, so the SDK hears
 * of it on a later pump. Banner and full-screen panels are held as overlay handles. Time stands
 * still between pumps, because now_ and frame_ change only there.
 */
#include "eng/services/ads/ad_simulator.h"

#include <algorithm>

#include "eng/core/config.h"
#include "eng/core/log.h"
#include "engine/services/ads/test_ad_panel.h"

namespace eng::ads {

namespace {
// The order must match AdKind's numeric values, since kindName, parseKind and the fill flags use
// the kind as an index.
constexpr const char* kKinds[] = {"interstitial", "rewarded", "banner"};
constexpr std::pair<const char*, Outcome> kOutcomes[] = {{"user", Outcome::User},
                                                         {"complete", Outcome::Complete},
                                                         {"skip", Outcome::Skip},
                                                         {"closeearly", Outcome::CloseEarly},
                                                         {"fail", Outcome::Fail}};

// An object sets the kinds it names, while a plain value sets all three. {"banner": "empty"} turns
// off banners alone; "empty" turns off everything. A string other than "empty" means filled, and a
// value that is neither string nor boolean changes nothing.
void readFill(const nlohmann::json& v, SimSettings& s) {
    auto one = [](const nlohmann::json& f, bool& out) {
        if (f.is_string()) out = f.get<std::string>() != "empty";
        if (f.is_boolean()) out = f.get<bool>();
    };
    if (v.is_object()) {
        for (size_t k = 0; k < 3; ++k)
            if (v.contains(kKinds[k])) one(v[kKinds[k]], s.fill[k]);
    } else {
        for (bool& f : s.fill)
            one(v, f);
    }
}

// Writes only the keys that are present with the right type, so it can be applied repeatedly, each
// layer keeping what it does not mention.
void overlayFrom(const nlohmann::json& j, SimSettings& s) {
    if (!j.is_object()) return;
    if (j.contains("fill")) readFill(j["fill"], s);
    if (j.contains("loadSeconds") && j["loadSeconds"].is_number())
        s.loadSeconds = std::max(0.0, j["loadSeconds"].get<double>());
    if (j.contains("videoSeconds") && j["videoSeconds"].is_number())
        s.videoSeconds = std::max(0.1, j["videoSeconds"].get<double>());
    if (j.contains("outcome") && j["outcome"].is_string()) {
        // parseOutcome leaves its output alone on failure, so a misspelt outcome is logged and the
        // earlier one stays.
        if (!parseOutcome(j["outcome"].get<std::string>(), s.outcome))
            log::warning("CONFIG: ads.sim outcome '" + j["outcome"].get<std::string>() +
                         "' is not one of user, complete, skip, closeearly, fail");
    }
    if (j.contains("rewardAmount") && j["rewardAmount"].is_number_integer())
        s.rewardAmount = j["rewardAmount"].get<int>();
    if (j.contains("rewardName") && j["rewardName"].is_string())
        s.rewardName = j["rewardName"].get<std::string>();
}
} // namespace

const char* kindName(AdKind k) {
    return kKinds[static_cast<size_t>(k)];
}

bool parseKind(const std::string& text, AdKind& out) {
    for (size_t k = 0; k < 3; ++k)
        if (text == kKinds[k]) {
            out = static_cast<AdKind>(k);
            return true;
        }
    return false;
}

bool parseOutcome(const std::string& text, Outcome& out) {
    for (auto& [name, o] : kOutcomes)
        if (text == name) {
            out = o;
            return true;
        }
    return false;
}

SimSettings settingsFromConfig(char letter) {
    SimSettings s;
    nlohmann::json all = Config::instance().get("ads.sim", nlohmann::json::object());
    // Shared values go first and the network's own block second, so a block under the letter wins.
    // With loadSeconds 2 at the top and 0.5 under "B", network B gets 0.5 and the others 2.
    overlayFrom(all, s);
    if (all.is_object()) {
        std::string key(1, letter);
        if (all.contains(key)) overlayFrom(all[key], s);
    }
    return s;
}

AdSimulator::AdSimulator(char letter, Overlay& overlay, SimSettings settings)
    : letter_(letter), overlay_(overlay), settings_(std::move(settings)) {}

void AdSimulator::setFill(AdKind k, bool on) {
    // Stored before the callback runs, so a handler that asks for the fill sees the new value.
    settings_.fill[static_cast<size_t>(k)] = on;
    if (fillChanged_) fillChanged_(k, on);
}

void AdSimulator::later(double seconds, std::function<void()> fn) {
    // Stamped with the last pump's time and frame, so even a zero delay waits for a later frame.
    pending_.push_back({now_ + seconds, frame_, std::move(fn)});
}

void AdSimulator::pump(double realNow, uint64_t frame) {
    now_ = realNow;
    frame_ = frame;
    // Due events in the order they were posted; an event may post more (for a later frame).
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The frame test keeps an event from running in the frame that posted it. The small
        // tolerance lets an event run on time when adding the delay has rounded its due time
        // slightly up.
        if (it->frame < frame && it->due <= realNow + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the due events have left pending_, because a callback may call later() and grow
    // that vector, which would invalidate the iterators of the loop above.
    for (auto& p : due)
        p.fn();
}

void AdSimulator::present(AdKind kind, std::function<void(ShowEnd)> ended) {
    ++shown_[static_cast<size_t>(kind)];
    Outcome o = settings_.outcome;
    // nextOutcome_ overrides a single rewarded ad and is then cleared; an interstitial neither
    // uses it nor consumes it.
    if (kind == AdKind::Rewarded && nextOutcome_) {
        o = *nextOutcome_;
        nextOutcome_.reset();
    }
    std::string line = "ADS: network ";
    line += letter_;
    log::info(line + " shows a test " + kindName(kind));
    // A failed rewarded ad opens no panel, yet its ending still comes through the queue, after
    // anything the SDK posted before calling present().
    if (kind == AdKind::Rewarded && o == Outcome::Fail) {
        later(0, [ended] { ended(ShowEnd::Failed); });
        return;
    }
    // The ending is queued so that the panel's tap or tick has returned before the SDK's handler
    // runs.
    auto done = [this, ended](ShowEnd how) { later(0, [ended, how] { ended(how); }); };
    screen_ = overlay_.open(
        std::make_unique<TestAdPanel>(letter_, kind, settings_.videoSeconds, o, std::move(done)));
}

int AdSimulator::requestCount(AdKind k, bool childOnly) const {
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) {
            // With childOnly false the bracket is true for every request, so only the kind
            // filters.
            return r.kind == k && (r.childDirected || !childOnly);
        }));
}

bool AdSimulator::showing() const {
    // present() sets the handle but the panel closes itself, so the overlay is asked whether it
    // still has it.
    return screen_ && overlay_.panel(screen_);
}

void AdSimulator::showBanner(Vec2 size, bool top) {
    // Closing the old strip first keeps this simulator to one banner at a time.
    hideBanner();
    banner_ = overlay_.open(std::make_unique<BannerPanel>(letter_, size, top));
}

void AdSimulator::hideBanner() {
    if (banner_) overlay_.close(banner_);
    banner_ = 0;
}

bool AdSimulator::bannerOnScreen() const {
    return banner_ && overlay_.panel(banner_);
}

} // namespace eng::ads
