/*
 * Turns script lines into input commands and plays them against the running game. Each parse()
 * checks the words and throws ScriptError, while run() looks up its object afresh and throws
 * RunFailure when the game's state doesn't allow the action. Pointer, swipe and back commands are
 * coroutines that co_await each injected event; click and send call the components directly. The
 * command and the ScriptRun must outlive the coroutine, which goes on using them after it resumes.
 */
#include "driver/InputCommands.h"

#include <cmath>
#include <limits>
#include <vector>

#include "driver/PointerAim.h"
#include "driver/ScriptError.h"
#include "driver/ScriptParserNumbers.h"
#include "driver/ScriptRun.h"
#include "driver/Suggest.h"
#include "eng/core/camera.h"
#include "eng/core/guard.h"
#include "eng/core/tap_button.h"
#include "eng/core/type_registry.h"
#include "eng/core/ui_image.h"
#include "eng/services/engine.h"
#include "menus/ParentalGate.h"

namespace driver {

namespace {

constexpr float kSwipePixels = 300;
constexpr float kSwipeSeconds = 0.2f;

using Type = eng::InputEvent::Type;

// The point is taken by value so it lives in the coroutine's frame. The release goes to the same
// point even if the object moves after the press.
Steps press(ScriptRun& r, eng::Vec2 p) {
    co_await r.inject(Type::PointerDown, p);
    co_await r.inject(Type::PointerUp, p);
}

std::string joinedList(const std::vector<std::string>& v) {
    std::string s;
    // At most 20 entries are listed, which keeps a failure message readable; the rest are dropped.
    for (size_t i = 0; i < v.size() && i < 20; ++i)
        s += (i ? ", " : "") + v[i];
    return s;
}

// Catches a misspelt method while the script is parsed. It shows only that some registered type
// has the method; whether the chosen object takes it is checked in SendCmd::run.
void checkMethod(const std::string& method) {
    std::vector<std::string> all;
    for (auto& [name, t] : eng::TypeRegistry::instance().all())
        for (auto& [m, fn] : t->methods) {
            if (m == method) return;
            all.push_back(m);
        }
    auto close = similarNames(method, all);
    throw ScriptError("no component type has a method '" + method + "'" +
                      (close.empty() ? "" : "; did you mean " + quotedList(close) + "?"));
}

// The word count includes the command itself, so two words mean the command and one object, which
// is args[0].
ObjQuery oneObject(const CommandLine& l) {
    l.arity(2);
    return parseObjQuery(l.args[0].text);
}

} // namespace

TapCmd TapCmd::parse(const CommandLine& l) {
    // Any other line of three words falls through to oneObject(), whose arity check is for two.
    if (l.words.size() == 3 && l.args[1].raw == "blocked")
        return {parseObjQuery(l.args[0].text), true};
    return {oneObject(l), false};
}
Steps TapCmd::run(ScriptRun& r) const {
    eng::Object& o = r.object(obj);
    // Arguments are worked out before co_await: GCC 12 mis-builds a conditional inside one.
    const eng::Vec2 p = blocked ? r.blockedPoint(o) : r.pressPoint(o);
    co_await press(r, p);
}

DragCmd DragCmd::parse(const CommandLine& l) {
    const size_t n = l.words.size();
    // The accepted forms are "drag A to B", four words, and "drag A to B in TIME", six. Without a
    // time, frames keeps its default.
    if ((n != 4 && n != 6) || l.args[1].raw != "to" || (n == 6 && l.args[3].raw != "in"))
        l.usageError();
    DragCmd c;
    c.from = parseObjQuery(l.args[0].text);
    c.to = parseObjQuery(l.args[2].text);
    if (n == 6) c.frames = framesFor(l.args[4], "drag time");
    return c;
}
Steps DragCmd::run(ScriptRun& r) const {
    eng::Object& a = r.object(from);
    eng::Object& b = r.object(to);
    // Both ends are fixed before the press, so a target that moves during the drag is not
    // followed.
    eng::Vec2 pa = r.pressPoint(a), pb = aimPoint(r.engine(), b);
    co_await r.inject(Type::PointerDown, pa);
    // At least one step avoids dividing by zero below. As i runs from 1 to steps, the last move
    // lands on the target: from x 0 to x 30 in 30 steps, the moves go to 1, 2 and so on up to 30.
    int steps = std::max(1, frames);
    for (int i = 1; i <= steps; ++i) {
        const eng::Vec2 p = pa + (pb - pa) * (float(i) / steps);
        co_await r.inject(Type::PointerMove, p);
    }
    co_await r.frames(1); // hold over the target
    co_await r.inject(Type::PointerUp, pb);
}

DownCmd DownCmd::parse(const CommandLine& l) {
    return {oneObject(l)};
}
// The pointer is left down; a later up command releases it.
Steps DownCmd::run(ScriptRun& r) const {
    const eng::Vec2 p = r.pressPoint(r.object(obj));
    co_await r.inject(Type::PointerDown, p);
}

MoveCmd MoveCmd::parse(const CommandLine& l) {
    return {oneObject(l)};
}
Steps MoveCmd::run(ScriptRun& r) const {
    const eng::Vec2 p = aimPoint(r.engine(), r.object(obj));
    co_await r.inject(Type::PointerMove, p);
}

ClickCmd ClickCmd::parse(const CommandLine& l) {
    return {oneObject(l)};
}
// Goes round the pointer and calls the control itself, so the checks for an inactive object and a
// disabled control are made here. With both kinds of button on one object, only the UIButton is
// clicked.
void ClickCmd::run(ScriptRun& r) const {
    eng::Object& o = r.object(obj);
    if (!o.activeInHierarchy()) throw RunFailure(r.path(o) + " is inactive");
    if (auto* b = o.tryGet<eng::UIButton>()) {
        if (!b->enabled()) throw RunFailure("the UIButton of " + r.path(o) + " is disabled");
        if (!b->interactable)
            throw RunFailure("the UIButton of " + r.path(o) + " is not interactable");
        eng::guarded([&] { b->click(); }, "UIButton.click on '" + o.path() + "'");
        return;
    }
    if (auto* t = o.tryGet<eng::TapButton>()) {
        if (!t->enabled()) throw RunFailure("the TapButton of " + r.path(o) + " is disabled");
        // The press handler may destroy the button, so its handle is taken first and the release
        // is sent only if the handle still resolves.
        eng::Handle h = t->handle();
        eng::guarded([&] { t->onPointerDown(); }, "TapButton.onPointerDown on '" + o.path() + "'");
        if (eng::Tracked::resolve(h))
            eng::guarded([&] { t->fireUp(); }, "TapButton.onPointerUp on '" + o.path() + "'");
        return;
    }
    throw RunFailure(r.path(o) + " has neither a UIButton nor a TapButton");
}

UpCmd UpCmd::parse(const CommandLine& l) {
    l.arity(1);
    return {};
}
// Needs no object: the release happens wherever the pointer is now.
Steps UpCmd::run(ScriptRun& r) const {
    if (!r.engine().input().pointerHeld()) throw RunFailure("the pointer is not down");
    const eng::Vec2 p = r.engine().input().pointerPosition();
    co_await r.inject(Type::PointerUp, p);
}

SwipeCmd SwipeCmd::parse(const CommandLine& l) {
    l.arity(2);
    const std::string& d = l.args[0].raw;
    if (d != "left" && d != "right" && d != "up" && d != "down")
        throw ScriptError("swipe takes left, right, up or down, got " + d);
    return {d};
}
// Builds a finished gesture from the middle of the design area, with y growing upwards. For
// "left", d is (-300, 0) and the end lies 300 to the left of the centre. The last branch can stand
// for "down" because parse() admits only the four directions.
Steps SwipeCmd::run(ScriptRun& r) const {
    eng::Swipe s;
    eng::Vec2 d;
    if (direction == "left")
        s.direction = eng::Swipe::Direction::Left, d = {-kSwipePixels, 0};
    else if (direction == "right")
        s.direction = eng::Swipe::Direction::Right, d = {kSwipePixels, 0};
    else if (direction == "up")
        s.direction = eng::Swipe::Direction::Up, d = {0, kSwipePixels};
    else
        s.direction = eng::Swipe::Direction::Down, d = {0, -kSwipePixels};
    s.start = eng::Camera::kDesign * 0.5f;
    s.end = s.start + d;
    s.delta = d;
    s.seconds = kSwipeSeconds;
    co_await r.swipe(s, d);
}

KeyBackCmd KeyBackCmd::parse(const CommandLine& l) {
    if (l.words.size() != 2 || l.args[0].raw != "back") throw ScriptError("expected: key back");
    return {};
}
Steps KeyBackCmd::run(ScriptRun& r) const {
    co_await r.inject(Type::Back, {});
}

SendCmd SendCmd::parse(const CommandLine& l) {
    const size_t n = l.words.size();
    if (n != 3 && n != 4) l.usageError();
    SendCmd c;
    c.obj = parseObjQuery(l.args[0].text);
    c.method = l.args[1].text;
    checkMethod(c.method);
    if (n == 4) {
        const Token& a = l.args[2];
        // Whole numbers are tried first so that they go out as integers; other numbers are sent as
        // float.
        if (auto i = integerOf(a))
            c.arg = *i;
        else if (numberOf(a)) {
            double v = finiteNumber(a, "send");
            // Checked before the cast, since converting a double outside float's range is
            // undefined. A value such as 1e39 is refused here.
            if (std::fabs(v) > std::numeric_limits<float>::max())
                throw ScriptError("send takes a number of float's range, got " + a.raw);
            c.arg = static_cast<float>(v);
        } else if (a.quoted)
            c.arg = a.text;
        else
            throw ScriptError("send takes a number or \"text\" argument, got " + a.raw);
    }
    return c;
}
void SendCmd::run(ScriptRun& r) const {
    eng::Object& o = r.object(obj);
    bool receiver = false;
    std::vector<std::string> methods;
    // Looks through all components first, so that a message nobody would take becomes a failure
    // listing the methods this object does have.
    for (auto& comp : o.components()) {
        receiver |= comp->type().method(method) != nullptr;
        for (auto& [m, fn] : comp->type().methods)
            methods.push_back(comp->type().name + "." + m);
    }
    if (!receiver)
        throw RunFailure("no component of " + r.path(o) + " takes '" + method + "'" +
                         (methods.empty() ? "" : "; it takes " + joinedList(methods)));
    eng::guarded([&] { o.sendMessage(method, arg); },
                 "message " + method + " to '" + o.path() + "'");
}

GateCmd GateCmd::parse(const CommandLine& l) {
    l.arity(2);
    if (l.args[0].raw != "pass" && l.args[0].raw != "fail")
        throw ScriptError("gate takes pass or fail, got " + l.args[0].raw);
    return {l.args[0].raw == "pass"};
}
// Reads the open gate's expected answer and presses the matching keys one at a time.
Steps GateCmd::run(ScriptRun& r) const {
    ParentalGate* gate = ParentalGate::open.get();
    if (!gate) throw RunFailure("no parents' gate is open");
    int n = gate->answer();
    // The wrong answer differs by one but keeps the same number of digits: 12 becomes 13, while 99
    // becomes 98 because 100 would need a third key.
    if (!pass) n = n % 10 == 9 ? n - 1 : n + 1;
    eng::Object& keypad = gate->object().find("Keypad");
    const std::string digits = std::to_string(n);
    for (char d : digits) {
        // The key is looked up for each digit, so 7 presses "Key7", and its press point is worked
        // out just before that press.
        const eng::Vec2 p = r.pressPoint(keypad.find(std::string("Key") + d));
        co_await press(r, p);
    }
}

} // namespace driver
