/*
 * Keeps a stack of panels and a queue of toasts above the scene. Input passes through
 * filterInput(), which gives panels their share and leaves the rest for the scene; update() runs
 * panel ticks and toast time; draw() appends bars, panels and the front toast. A panel ends by
 * setting its own `closed` flag, and the entry is erased after the loop that ran it. Opening and
 * erasing both go through syncPause(), which freezes the game while a modal panel is open.
 */
#include "eng/services/overlay.h"

#include "eng/core/camera.h"
#include "eng/core/text_layout.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Average glyph width of the bold interface font, as a share of its size (a little generous);
// ideographs are square.
constexpr float kGlyph = 0.62f;

// Estimates widths from the character count alone, with no font at hand: at 28 px a Han character
// counts 28 and any other 17.36.
struct EstimatedMeasure : TextMeasure {
    float lineWidth(std::string_view line, int px) override {
        float w = 0;
        for (char32_t c : decodeUtf8(line))
            w += float(px) * (scriptOf(c) == Script::Han ? 1.f : kGlyph);
        return w;
    }
    float lineHeight(std::string_view, int px) override { return float(px) * 1.25f; }
};
} // namespace

bool OverlayButton::contains(Vec2 p) const {
    return std::fabs(p.x - center.x) <= size.x / 2 && std::fabs(p.y - center.y) <= size.y / 2;
}

Overlay::Overlay(PauseHooks hooks) : hooks_(std::move(hooks)) {}

int Overlay::open(std::unique_ptr<OverlayPanel> panel) {
    // Ids count up and are not reused, so an id kept after its panel is gone cannot reach a newer
    // one.
    int id = nextId_++;
    panels_.push_back({id, std::move(panel)});
    syncPause();
    return id;
}

// A panel marked closed is already treated as gone, even while its entry is still in the list.
OverlayPanel* Overlay::panel(int id) const {
    for (auto& e : panels_)
        if (e.id == id && !e.panel->closed) return e.panel.get();
    return nullptr;
}

void Overlay::close(int id) {
    for (size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i].id == id) return closeAt(i);
}

// Entries behind i move down by one, which is why the loops that call this run from the back.
void Overlay::closeAt(size_t i) {
    panels_.erase(panels_.begin() + static_cast<long>(i));
    syncPause();
}

bool Overlay::modal() const {
    return std::any_of(panels_.begin(), panels_.end(),
                       [](const Entry& e) { return !e.panel->closed && e.panel->modal(); });
}

// Strips overlap rather than stack: bottom strips of 100 and 160 reserve 160.
SceneView Overlay::sceneView() const {
    float bottom = 0, top = 0;
    for (auto& e : panels_)
        if (!e.panel->closed) {
            OverlayPanel::Strip s = e.panel->reserves();
            bottom = std::max(bottom, s.bottom);
            top = std::max(top, s.top);
        }
    return SceneView::reserving(Camera::kDesign, bottom, top);
}

// Acts only when the modal state changes. A second modal panel therefore does not save the already
// frozen scale of 0 over the real one, and the game resumes with the scale and audio state it had
// before the first. Without a setTimeScale hook nothing is paused.
void Overlay::syncPause() {
    bool now = modal();
    if (now == paused_ || !hooks_.setTimeScale) return;
    if (now) {
        savedScale_ = hooks_.timeScale();
        savedAudio_ = hooks_.audioPaused();
        hooks_.setTimeScale(0);
        hooks_.setAudioPaused(true);
        paused_ = true;
    } else {
        hooks_.setTimeScale(savedScale_);
        hooks_.setAudioPaused(savedAudio_);
        paused_ = false;
    }
}

// Replaces events with those the scene may see. A press belongs to whoever got its start: one
// begun on a panel is withheld up to its release, and one begun on the scene stays with the scene
// even if a panel opens meanwhile. scenePointerHeld carries that second case over from earlier
// calls.
void Overlay::filterInput(std::vector<InputEvent>& events, bool scenePointerHeld) {
    std::vector<InputEvent> kept;
    bool sceneHeld = scenePointerHeld;
    for (const InputEvent& e : events) {
        OverlayPanel* top = nullptr;
        int topId = 0;
        // Searched from the back, so the modal panel opened last gets the input.
        for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
            if (!it->panel->closed && it->panel->modal()) {
                top = it->panel.get();
                topId = it->id;
                break;
            }
        // A press on a reserved strip (the banner's band) never reaches the scene beneath.
        if (!top && !sceneHeld && e.type == InputEvent::Type::PointerDown)
            for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
                OverlayPanel::Strip s = it->panel->reserves();
                // y grows upwards here: a bottom strip of 150 takes presses with y below 150.
                if (!it->panel->closed &&
                    (e.screen.y < s.bottom || e.screen.y > Camera::kDesign.y - s.top)) {
                    top = it->panel.get();
                    topId = it->id;
                    break;
                }
            }
        switch (e.type) {
        case InputEvent::Type::PointerDown:
            if (top && !sceneHeld) {
                pressing_ = true;
                pressPanel_ = topId;
                pressAt_ = e.screen;
                continue;
            }
            sceneHeld = true;
            break;
        case InputEvent::Type::PointerMove:
            if (pressing_) continue;
            break;
        case InputEvent::Type::PointerUp:
            if (pressing_) {
                pressing_ = false;
                // Looked up again by id, because the panel may have closed since the press; the
                // release is then swallowed without a tap.
                OverlayPanel* p = panel(pressPanel_);
                if (!p) continue;
                Vec2 design = Camera::kDesign;
                for (const OverlayButton& b : p->buttons(design))
                    if (b.contains(pressAt_) && b.contains(e.screen)) {
                        p->tap(b.id);
                        break;
                    }
                continue;
            }
            sceneHeld = false;
            break;
        case InputEvent::Type::Back:
            // Only a modal panel can be found here, as strips are searched for presses alone.
            if (top) {
                top->back();
                continue;
            }
            break;
        case InputEvent::Type::Quit:
            break;
        }
        kept.push_back(e);
    }
    events = std::move(kept);
    // Taps and back() may have marked panels closed; erasing them waits until no event loop uses
    // them, and goes backwards so no entry is skipped.
    for (size_t i = panels_.size(); i-- > 0;)
        if (panels_[i].panel->closed) closeAt(i);
}

void Overlay::update(double realDelta) {
    // By index, so a tick that opens a panel and makes panels_ grow does not invalidate the loop.
    for (size_t i = 0; i < panels_.size(); ++i)
        if (!panels_[i].panel->closed) panels_[i].panel->tick(realDelta);
    for (size_t i = panels_.size(); i-- > 0;)
        if (panels_[i].panel->closed) closeAt(i);
    if (!toasts_.empty()) {
        // Only the front toast ages, so those queued behind it keep their full time.
        toasts_.front().left -= realDelta;
        if (toasts_.front().left <= 0) toasts_.pop_front();
    }
}

void Overlay::draw(RenderList& frame) const {
    SceneView view = sceneView();
    if (!view.whole()) {
        // What lies outside the scene's view is not the scene's to show: bars like a window's.
        Vec2 d = frame.designSize, lo = view.toScreen({0, 0}), hi = view.toScreen(d);
        auto bar = [&](Vec2 from, Vec2 to) {
            if (to.x - from.x <= 0 || to.y - from.y <= 0) return;
            DrawItem r;
            r.kind = DrawItem::Kind::Rect;
            r.center = (from + to) * 0.5f;
            r.size = to - from;
            r.color = {0, 0, 0, 1};
            frame.items.push_back(r);
        };
        // The bottom and top bars span the full width and the side bars fill just the height
        // between them, so none overlap. bar() drops those without area.
        bar({0, 0}, {d.x, lo.y});
        bar({0, hi.y}, d);
        bar({0, lo.y}, {lo.x, hi.y});
        bar({hi.x, lo.y}, {d.x, hi.y});
    }
    for (auto& e : panels_)
        if (!e.panel->closed) e.panel->draw(frame.items, frame.designSize);
    if (toasts_.empty()) return;
    // As a phone shows it: a dark rounded-looking strip near the bottom edge, above any banner.
    constexpr float kFont = 28, kPad = 28, kMaxWidth = 960;
    auto lines = wrapText(toasts_.front().text, kFont, kMaxWidth - 2 * kPad);
    float widest = 0;
    EstimatedMeasure m;
    for (auto& l : lines)
        widest = std::max(widest, m.lineWidth(l, static_cast<int>(kFont)));
    float w = std::min(kMaxWidth, widest + 2 * kPad);
    float h = static_cast<float>(lines.size()) * kFont * 1.25f + kPad;
    // The strip's lower edge stays at 150 and more lines make it grow upwards: two lines give h =
    // 98 and a centre at 199.
    Vec2 c{frame.designSize.x / 2, 150 + h / 2};
    DrawItem bg;
    bg.kind = DrawItem::Kind::Rect;
    bg.center = c;
    bg.size = {w, h};
    bg.color = {0.13f, 0.13f, 0.15f, 0.88f};
    frame.items.push_back(bg);
    for (size_t i = 0; i < lines.size(); ++i) {
        DrawItem t;
        t.kind = DrawItem::Kind::Text;
        t.text = lines[i];
        t.fontSize = kFont;
        t.box = {w - kPad, kFont * 1.25f}; // should the estimate fall short, it shrinks
        t.minFontSize = kMinReadableFontSize;
        t.color = {1, 1, 1, 1};
        // Counts down from the top edge, less half the padding: with two lines the centres lie at
        // 216.5 and 181.5.
        t.center = {c.x, c.y + h / 2 - kPad / 2 - kFont * 1.25f * (static_cast<float>(i) + 0.5f)};
        frame.items.push_back(t);
    }
}

void Overlay::toast(const std::string& text, double seconds) {
    toasts_.push_back({text, seconds});
}

// breakLines() does the normal wrapping; a line still too wide by the estimate is cut between
// characters. draw() relies on this for the strip's width.
std::vector<std::string> wrapText(const std::string& text, float fontSize, float width) {
    EstimatedMeasure m;
    int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    std::vector<std::string> lines;
    for (auto& line : breakLines(text, width, px, m)) {
        if (m.lineWidth(line, px) <= width) {
            lines.push_back(line);
            continue;
        }
        std::string part; // a long path: broken between characters where it must
        for (char32_t c : decodeUtf8(line)) {
            std::string ch = encodeUtf8(c);
            // The test for an empty part lets a character wider than the whole line stand alone
            // instead of producing empty lines. clear() puts the moved-from string back into a
            // known state before it is filled again.
            if (!part.empty() && m.lineWidth(part + ch, px) > width)
                lines.push_back(std::move(part)), part.clear();
            part += ch;
        }
        lines.push_back(part);
    }
    return lines;
}

} // namespace eng
