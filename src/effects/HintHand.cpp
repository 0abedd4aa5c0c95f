#include "effects/HintHand.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "eng/core/back_key_handler.h"
#include "eng/core/config.h"
#include "eng/core/tap_button.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"

namespace {

std::map<int, HintHand::Next>& registry() {
    static std::map<int, HintHand::Next> scenes;
    return scenes;
}

constexpr float kTapCycle = 1.2f;  // one press: down onto the target and up again
constexpr float kDragMove = 1.3f;  // from the thing to its place
constexpr float kDragPause = 0.5f; // resting on the place before it starts again
constexpr float kLift = 0.35f;     // how far above the target the finger rests between presses
constexpr float kAskEvery = 0.2f;  // real seconds between two questions to the scene

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

bool HintHand::Register(int scene, Next next) {
    registry()[scene] = std::move(next);
    return true;
}

NextMove HintHand::Ask() {
    auto it = registry().find(eng::activeSceneIndex());
    return it == registry().end() ? NextMove{} : it->second();
}

void HintHand::start() {
    idleSeconds = static_cast<float>(
        eng::Config::instance().getNumber("hints.idleSeconds", static_cast<double>(idleSeconds)));
    hide();
}

bool HintHand::popupOpen() const {
    // Any modal pop-up hides the hand, listed here or not.
    if (eng::Engine::current().topModal()) return true;
    for (const eng::ObjRef& p : popups) {
        eng::Object* o = p.get();
        if (!o || !o->activeInHierarchy()) continue;
        auto* back = o->tryGet<eng::BackKeyHandler>();
        if (!back || back->enabled()) return true;
    }
    return false;
}

void HintHand::update() {
    auto& engine = eng::Engine::current();
    auto& input = engine.input();
    // The scenes' answers look objects up by name: a few times a second is soon enough.
    askIn_ -= engine.time().unscaledDeltaTime;
    bool changed = false;
    if (askIn_ <= 0) {
        askIn_ = kAskEvery;
        NextMove asked = Ask();
        changed = !(asked == last_);
        last_ = asked;
    }
    const NextMove& next = last_;
    if (!next || changed || input.pointerPressed() || input.pointerHeld() || popupOpen()) {
        idle_ = 0;
        hide();
        return;
    }
    idle_ += eng::deltaTime();
    if (idle_ < idleSeconds) return;
    // The gesture starts on the thing to touch.
    cycle_ = showing_ ? cycle_ + eng::deltaTime() : 0;
    showing_ = true;
    place(next);
}

// The object is the fingertip; its child 0 is the hand drawn around it.
void HintHand::place(const NextMove& move) {
    eng::Object& me = object();
    if (me.childCount() > 0) me.child(0).setActive(true);
    eng::Vec3 at = move.from->position();
    float z = me.position().z;
    if (move.to) {
        float t = std::fmod(cycle_, kDragMove + kDragPause) / kDragMove;
        eng::Vec3 to = move.to->position();
        eng::Vec3 p = at + (to - at) * smooth(t);
        me.setPosition({p.x, p.y, z});
        me.setLocalScale({1, 1, 1});
    } else {
        float t = std::fmod(cycle_, kTapCycle) / kTapCycle;
        float press = std::sin(t * 3.14159265f); // 0 up, 1 on the target
        me.setPosition({at.x, at.y + kLift * (1 - press), z});
        float s = 1 - 0.12f * press;
        me.setLocalScale({s, s, 1});
    }
}

void HintHand::hide() {
    showing_ = false;
    eng::Object& me = object();
    if (me.childCount() > 0) me.child(0).setActive(false);
}

ENG_REGISTER(HintHand) {
    t.field("idleSeconds", &HintHand::idleSeconds).field("popups", &HintHand::popups);
}

namespace hint {

bool CanTouch(const eng::Object* o) {
    if (!o || !o->activeInHierarchy()) return false;
    for (const auto& c : o->components())
        if (c->kind() == eng::Component::Kind::Collider && c->enabled()) return true;
    return false;
}

bool CanTap(const eng::Object* o) {
    if (!CanTouch(o)) return false;
    auto* tap = o->tryGet<eng::TapButton>();
    return tap && tap->enabled();
}

eng::Object* Named(const char* name) {
    return eng::tryFind(name);
}

NextMove Tap(eng::Object& o) {
    return {eng::ObjRef(o), {}};
}

NextMove Drag(eng::Object& from, eng::Object& to) {
    return {eng::ObjRef(from), eng::ObjRef(to)};
}

} // namespace hint
