/*
 * Draws the test ad and banner strip, and decides how a full-screen ad ends. Time from tick()
 * drives the progress bar and any scripted ending, while a tap on the close control ends the ad by
 * how much has been watched. Both paths meet in finish(), which marks the panel closed and reports
 * the result once. Coordinates are design pixels with y growing upwards, so the top of the card is
 * at the larger y.
 */
#include "engine/services/ads/test_ad_panel.h"
#include "eng/core/translations.h"

#include <algorithm>
#include <cmath>

#include "eng/core/text_layout.h"

namespace eng::ads {

namespace {
constexpr Vec2 kCard{780, 460};
constexpr float kClose = 104; // a child's fingertip and then some

DrawItem rect(Vec2 c, Vec2 size, Color color) {
    DrawItem d;
    d.kind = DrawItem::Kind::Rect;
    d.center = c;
    d.size = size;
    d.color = color;
    return d;
}

DrawItem text(const std::string& s, Vec2 c, float size, Color color, Vec2 box) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.text = s;
    d.center = c;
    d.fontSize = size;
    d.color = color;
    d.box = box;
    // The floor never exceeds the requested size, so text asked for smaller than the readable
    // minimum keeps its own size.
    d.minFontSize = std::min(size, kMinReadableFontSize);
    return d;
}

std::string title(char letter, AdKind kind) {
    // The kinds' names are identifiers elsewhere (the driver's, the log's): shown, they are
    // translated here.
    const char* what = kind == AdKind::Rewarded ? N_("rewarded video")
                       : kind == AdKind::Banner ? N_("banner")
                                                : N_("interstitial");
    return fill(tr("Network %s"), {std::string(1, letter)}) + " \xC2\xB7 " + tr(what);
}
} // namespace

TestAdPanel::TestAdPanel(char letter, AdKind kind, double videoSeconds, Outcome outcome,
                         std::function<void(ShowEnd)> done)
    : letter_(letter), kind_(kind), length_(std::max(0.1, videoSeconds)), outcome_(outcome),
      done_(std::move(done)) {}

OverlayButton TestAdPanel::closeButton(Vec2 design) {
    Vec2 c = design * 0.5f;
    // The centre sits 0.35 of the button's size, 36.4, inside the card's top right corner. Half
    // the button is 52, so it sticks out 15.6 past both edges.
    return {"close",
            {c.x + kCard.x / 2 - kClose * 0.35f, c.y + kCard.y / 2 - kClose * 0.35f},
            {kClose, kClose}};
}

void TestAdPanel::tick(double realDelta) {
    if (closed) return;
    // Capped at the length, which lets the tests for a finished video compare directly.
    // Interstitials count time too, as tap() uses it.
    played_ = std::min(length_, played_ + realDelta);
    if (kind_ != AdKind::Rewarded) return;
    switch (outcome_) {
    case Outcome::Complete:
        if (played_ >= length_) finish(ShowEnd::Completed);
        break;
    case Outcome::Skip:
        // A scripted skip or early close comes at the halfway point: a 10 s video ends at 5 s.
        if (played_ >= length_ / 2) finish(ShowEnd::Skipped);
        break;
    case Outcome::CloseEarly:
        if (played_ >= length_ / 2) finish(ShowEnd::ClosedEarly);
        break;
    case Outcome::Fail:
    // User waits for the close control. A rewarded Fail is ended by AdSimulator::present without a
    // panel.
    case Outcome::User:
        break;
    }
}

void TestAdPanel::tap(const std::string& id) {
    if (id != "close" || closed) return;
    bool watched = played_ >= length_;
    // Before the end, a rewarded ad counts as ClosedEarly and any other as Skipped. back() comes
    // through here too.
    if (kind_ == AdKind::Rewarded)
        finish(watched ? ShowEnd::Completed : ShowEnd::ClosedEarly);
    else
        finish(watched ? ShowEnd::Completed : ShowEnd::Skipped);
}

void TestAdPanel::finish(ShowEnd how) {
    // Set before the callback, so tick() and tap() return early from now on and the result cannot
    // be sent twice.
    closed = true;
    if (auto fn = std::move(done_)) fn(how);
}

void TestAdPanel::draw(std::vector<DrawItem>& out, Vec2 design) const {
    Vec2 c = design * 0.5f;
    // Items go out back to front: the dimmed backdrop, the card, its header, then text and
    // controls.
    out.push_back(rect(c, design, {0.05f, 0.06f, 0.12f, 0.82f}));
    out.push_back(rect(c, kCard, {1, 0.97f, 0.88f, 1}));
    out.push_back(rect({c.x, c.y + kCard.y / 2 - 40}, {kCard.x, 80}, {0.99f, 0.62f, 0.18f, 1}));
    // The box leaves 104 free on each side, keeping the title clear of the close button.
    out.push_back(text(tr("Test ad"), {c.x, c.y + kCard.y / 2 - 40}, 44, {1, 1, 1, 1},
                       {kCard.x - 2 * kClose, 72}));
    out.push_back(text(title(letter_, kind_), {c.x, c.y + 90}, 34, {0.2f, 0.22f, 0.35f, 1},
                       {kCard.x - 80, 90}));
    bool video = kind_ == AdKind::Rewarded;
    if (video) {
        float w = kCard.x - 140, u = static_cast<float>(played_ / length_);
        out.push_back(rect({c.x, c.y - 10}, {w + 8, 40}, {0.2f, 0.22f, 0.35f, 1}));
        // The centre moves with the width so the left edge stays put. The bar is 640 wide: at a
        // quarter played it is 160 wide, centred 240 left of the middle, with its edge at 320. The
        // minimum of 1 avoids an empty rectangle at the start.
        out.push_back(rect({c.x - w / 2 + w * u / 2, c.y - 10}, {std::max(1.f, w * u), 32},
                           {0.3f, 0.8f, 0.4f, 1}));
        // Rounded up, so 4.2 s left reads 5, and the earned text appears only when the full length
        // has played, which is when a tap gives Completed.
        int left = static_cast<int>(std::ceil(length_ - played_));
        std::string status =
            left > 0 ? fill(tr("Reward in %s s"), {std::to_string(left)}) : tr("Reward earned!");
        out.push_back(
            text(status, {c.x, c.y - 90}, 32, {0.2f, 0.22f, 0.35f, 1}, {kCard.x - 80, 80}));
    } else {
        out.push_back(text(tr("Tap the close button to go back to the game"), {c.x, c.y - 40}, 28,
                           {0.2f, 0.22f, 0.35f, 1}, {kCard.x - 80, 150}));
    }
    OverlayButton b = closeButton(design);
    DrawItem x;
    x.sprite = "common/button_close";
    x.center = b.center;
    x.size = b.size;
    x.color = {1, 1, 1, 1};
    out.push_back(x);
}

std::vector<OverlayButton> TestAdPanel::buttons(Vec2 design) const {
    // Uses the same rectangle as draw(), so the touch area matches the picture.
    return {closeButton(design)};
}

OverlayPanel::Strip BannerPanel::reserves() const {
    Strip s;
    (top_ ? s.top : s.bottom) = size_.y;
    return s;
}

void BannerPanel::draw(std::vector<DrawItem>& out, Vec2 design) const {
    // A strip wider than the screen is cut to the screen's width.
    Vec2 size{std::min(size_.x, design.x), size_.y};
    Vec2 c{design.x / 2, top_ ? design.y - size.y / 2 : size.y / 2};
    out.push_back(rect(c, size, {0.16f, 0.45f, 0.85f, 0.95f}));
    out.push_back(
        text(tr("Test banner") + " \xC2\xB7 " + fill(tr("Network %s"), {std::string(1, letter_)}),
             c, std::min(30.f, size.y * 0.45f), {1, 1, 1, 1}, {size.x - 40, size.y}));
}

} // namespace eng::ads
