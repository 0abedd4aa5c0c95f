#include "driver/ScriptRun.h"
#include "eng/core/back_key_handler.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "driver/Evaluator.h"
#include "driver/ObjectPaths.h"
#include "driver/PointerAim.h"
#include "driver/SceneDump.h"
#include "driver/ScriptError.h"
#include "driver/ScriptRunner.h"
#include "driver/Values.h"
#include "eng/core/camera.h"
#include "eng/core/letterbox.h"
#include "eng/core/tap_button.h"
#include "eng/core/ui_image.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"
#include "eng/services/mail_sender.h"
#include "eng/services/net/network.h"
#include "eng/services/remote_config.h"
#include "eng/services/settings_store.h"
#include "eng/services/web_client.h"
#include "menus/ParentalGate.h"

namespace driver {

using Kind = Command::Kind;

namespace {

constexpr float kSwipePixels = 300;
constexpr float kSwipeSeconds = 0.2f;

std::string point(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

std::string joinedList(const std::vector<std::string>& v) {
    std::string s;
    for (size_t i = 0; i < v.size() && i < 20; ++i)
        s += (i ? ", " : "") + v[i];
    return s;
}
void ensureParent(const std::string& file) {
    std::filesystem::path p(file);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
}

} // namespace

ScriptRun::ScriptRun(const std::string& name, const BootOptions& base, std::ostream& out)
    : name_(name), base_(base), out_(out), data_(base.dataDir) {
    listener_ = eng::log::addListener([this](const eng::LogEntry& e) { logs_.push_back(e); });
}

ScriptRun::~ScriptRun() {
    engine_.reset();
    eng::log::removeListener(listener_);
}

int ScriptRun::run(const std::vector<Command>& script) {
    StepRunner(play(script)).runAll();
    return code_;
}

Steps ScriptRun::play(const std::vector<Command>& script) {
    code_ = kPassed;
    for (const Command& c : script) {
        std::string failure;
        try {
            co_await exec(c);
            continue;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        code_ = fail(c, failure);
        co_return;
    }
}

int ScriptRun::fail(const Command& c, const std::string& why) {
    ++failed_;
    if (c.kind == Kind::Expect)
        out_ << name_ << ":" << c.line << ": expect " << c.expr.text << " failed: " << why << "\n";
    else
        out_ << name_ << ":" << c.line << ": " << c.text << ": " << why << "\n";
    return kFailed;
}

Steps ScriptRun::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // What the frame delivers must be there: in a page the browser finishes a fetch only
        // while it has control, so the turn ends until it has (the desktop waits at once).
        while (!engine_->web().transfersSettled() || !engine_->mail().sendsSettled())
            co_await NextTurn{};
        engine_->frame();
        if (hooks_.onFrame) hooks_.onFrame(*engine_);
        co_await NextTurn{};
    }
}

Steps ScriptRun::inject(eng::InputEvent::Type t, eng::Vec2 p) {
    if (window_) {
        // As from a window of that shape: a whole output pixel, mapped back through the
        // letterbox the way the window backend maps the mouse.
        eng::Letterbox box = eng::fitLetterbox(window_->x, window_->y, eng::Camera::kDesign);
        eng::Vec2 out = eng::designToOutput(box, p);
        p = eng::outputToDesign(box, {std::floor(out.x) + 0.5f, std::floor(out.y) + 0.5f});
    }
    if (hooks_.onPointer) hooks_.onPointer(*engine_, t, p);
    engine_->inject({t, p});
    co_await frames(1);
}

eng::Object& ScriptRun::object(const ObjQuery& q) {
    return requireObject(*engine_, q);
}

std::string ScriptRun::path(const eng::Object& o) {
    return "'" + objectPath(*engine_, o) + "'";
}

// Where a press on `o` lands, after making sure `o` is what takes it there.
eng::Vec2 ScriptRun::pressPoint(eng::Object& o) {
    if (engine_->input().pointerHeld())
        throw RunFailure("the pointer is already down (release it with up first)");
    std::string why;
    auto p = tapPoint(*engine_, o, why);
    if (!p) throw RunFailure(why);
    eng::UIButton* button = nullptr;
    eng::Object* top = engine_->topmostAt(*p, &button);
    if (top == &o) return *p;
    if (!top) throw RunFailure("nothing takes the pointer at " + point(*p) + " over " + path(o));
    throw RunFailure(path(o) + " is covered by " + path(*top) + " at " + point(*p));
}

// Where a press on `o` lands, after making sure something else (a pop-up over it) takes it.
eng::Vec2 ScriptRun::blockedPoint(eng::Object& o) {
    if (engine_->input().pointerHeld())
        throw RunFailure("the pointer is already down (release it with up first)");
    std::string why;
    auto p = tapPoint(*engine_, o, why);
    if (!p) throw RunFailure(why);
    if (engine_->topmostAt(*p) == &o)
        throw RunFailure(path(o) + " takes the press at " + point(*p) + ", though it should not");
    return *p;
}

Steps ScriptRun::boot(int index) {
    engine_.reset();
    logs_.clear();
    BootOptions o = base_;
    o.fixedTime = true;
    o.systemLanguage = false; // a script's texts never depend on the machine's locale
    o.dataDir = data_.path;
    if (seed_) o.seed = *seed_;
    auto queue = swipes_;
    o.wrapBackend = [queue, outer = base_.wrapBackend](std::unique_ptr<eng::Backend> b) {
        b = withSwipeFeed(std::move(b), queue);
        return outer ? outer(std::move(b)) : std::move(b);
    };
    seed_.reset();
    try {
        engine_ = BootEngine(o);
    } catch (const std::exception& e) {
        throw RunFailure(std::string("cannot boot the game: ") + e.what());
    }
    // Scripts get ads only when they ask for them (adnet), so an ad never covers a scene that
    // a script plays without expecting one.
    for (char net : {'A', 'B', 'C', 'D'})
        for (auto kind :
             {eng::ads::AdKind::Interstitial, eng::ads::AdKind::Rewarded, eng::ads::AdKind::Banner})
            engine_->ads().simulator(net)->setFill(kind, false);
    for (auto& [key, value] : prefs_) {
        if (value.is_string())
            engine_->settings().setString(key, value.get<std::string>());
        else
            engine_->settings().setInt(key, value.get<int>());
    }
    prefs_.clear();
    if (window_) {
        engine_->backend().setOffscreenSize(int(window_->x), int(window_->y));
        engine_->backend().resizeWindow(int(window_->x), int(window_->y));
    }
    const int scenes = static_cast<int>(engine_->scenes().buildList().size());
    if (index < 0 || index >= scenes)
        throw RunFailure("cannot load the scene: no scene with build index " +
                         std::to_string(index));
    // A scene that is there but cannot be loaded shows the trouble page, as in the game.
    StartAtScene(*engine_, index);
    // The first frame runs the start hooks before any scripted input, as on a device.
    co_await frames(1);
}

Steps ScriptRun::until(const Command& c) {
    std::string detail, error;
    for (int i = 0;; ++i) {
        try {
            if (eval().holds(c.expr, detail)) co_return;
            error.clear();
        } catch (const RunFailure& e) {
            error = e.what(); // what it reads may not exist yet
        }
        if (i >= c.frames) break;
        co_await frames(1);
    }
    std::ostringstream s;
    s << "still not true after " << formatValue(c.frames / 60.0) << " s";
    if (!error.empty())
        s << ": " << error;
    else if (!detail.empty())
        s << " (" << detail << ")";
    throw RunFailure(s.str());
}

void ScriptRun::click(eng::Object& o) {
    if (!o.activeInHierarchy()) throw RunFailure(path(o) + " is inactive");
    if (auto* b = o.tryGet<eng::UIButton>()) {
        if (!b->enabled()) throw RunFailure("the UIButton of " + path(o) + " is disabled");
        if (!b->interactable)
            throw RunFailure("the UIButton of " + path(o) + " is not interactable");
        eng::Engine::guarded([&] { b->click(); }, "UIButton.click on '" + o.path() + "'");
        return;
    }
    if (auto* t = o.tryGet<eng::TapButton>()) {
        if (!t->enabled()) throw RunFailure("the TapButton of " + path(o) + " is disabled");
        eng::Handle h = t->handle();
        eng::Engine::guarded([&] { t->onPointerDown(); },
                             "TapButton.onPointerDown on '" + o.path() + "'");
        if (eng::Tracked::resolve(h))
            eng::Engine::guarded([&] { t->fireUp(); },
                                 "TapButton.onPointerUp on '" + o.path() + "'");
        return;
    }
    throw RunFailure(path(o) + " has neither a UIButton nor a TapButton");
}

void ScriptRun::send(const Command& c) {
    eng::Object& o = object(c.objs[0]);
    bool receiver = false;
    std::vector<std::string> methods;
    for (auto& comp : o.components()) {
        receiver |= comp->type().method(c.key) != nullptr;
        for (auto& [m, fn] : comp->type().methods)
            methods.push_back(comp->type().name + "." + m);
    }
    if (!receiver)
        throw RunFailure("no component of " + path(o) + " takes '" + c.key + "'" +
                         (methods.empty() ? "" : "; it takes " + joinedList(methods)));
    eng::Engine::guarded([&] { o.sendMessage(c.key, c.arg); },
                         "message " + c.key + " to '" + o.path() + "'");
}

Steps ScriptRun::answerGate(bool right) {
    ParentalGate* gate = ParentalGate::open.get();
    if (!gate) throw RunFailure("no parents' gate is open");
    int n = gate->answer();
    if (!right) n = n % 10 == 9 ? n - 1 : n + 1;
    eng::Object& keypad = gate->object().find("Keypad");
    for (char d : std::to_string(n)) {
        eng::Vec2 p = pressPoint(keypad.find(std::string("Key") + d));
        co_await inject(eng::InputEvent::Type::PointerDown, p);
        co_await inject(eng::InputEvent::Type::PointerUp, p);
    }
}

Steps ScriptRun::swipe(std::string dir) {
    eng::Swipe s;
    eng::Vec2 d;
    if (dir == "left")
        s.direction = eng::Swipe::Direction::Left, d = {-kSwipePixels, 0};
    else if (dir == "right")
        s.direction = eng::Swipe::Direction::Right, d = {kSwipePixels, 0};
    else if (dir == "up")
        s.direction = eng::Swipe::Direction::Up, d = {0, kSwipePixels};
    else
        s.direction = eng::Swipe::Direction::Down, d = {0, -kSwipePixels};
    s.start = eng::Camera::kDesign * 0.5f;
    s.end = s.start + d;
    s.delta = d;
    s.seconds = kSwipeSeconds;
    if (hooks_.onSwipe) hooks_.onSwipe(*engine_, d);
    swipes_->pending.push_back(s);
    co_await frames(1);
}

void ScriptRun::print(const Command& c) {
    std::string detail;
    if (!c.expr.op) {
        out_ << c.expr.text << " = " << formatValue(eval().get(c.expr.lhs)) << "\n";
        return;
    }
    bool r = eval().holds(c.expr, detail);
    out_ << c.expr.text << " is " << (r ? "true" : "false");
    if (!detail.empty()) out_ << " (" << detail << ")";
    out_ << "\n";
}

Steps ScriptRun::exec(const Command& c) {
    switch (c.kind) {
    case Kind::Seed:
        seed_ = c.seed;
        co_return;
    case Kind::Profile:
        base_.profile = c.key;
        co_return;
    case Kind::Pref:
        prefs_.emplace_back(c.key, c.pref);
        co_return;
    case Kind::Start:
        co_await boot(c.index < 0 ? 0 : c.index);
        co_return;
    case Kind::Window:
        window_ = eng::Vec2{float(c.width), float(c.height)};
        if (engine_) {
            engine_->backend().setOffscreenSize(c.width, c.height);
            engine_->backend().resizeWindow(c.width, c.height);
        }
        co_return;
    case Kind::DeviceLost:
        engine_->backend().loseDevice();
        co_return;
    case Kind::Wait:
    case Kind::Frames:
        co_await frames(c.frames);
        co_return;
    case Kind::Until:
        co_await until(c);
        co_return;
    case Kind::Tap: {
        eng::Vec2 p = c.blocked ? blockedPoint(object(c.objs[0])) : pressPoint(object(c.objs[0]));
        co_await inject(eng::InputEvent::Type::PointerDown, p);
        co_await inject(eng::InputEvent::Type::PointerUp, p);
        co_return;
    }
    case Kind::Drag: {
        eng::Object& from = object(c.objs[0]);
        eng::Object& to = object(c.objs[1]);
        eng::Vec2 a = pressPoint(from), b = aimPoint(*engine_, to);
        co_await inject(eng::InputEvent::Type::PointerDown, a);
        int steps = std::max(1, c.frames);
        for (int i = 1; i <= steps; ++i)
            co_await inject(eng::InputEvent::Type::PointerMove, a + (b - a) * (float(i) / steps));
        co_await frames(1); // hold over the target
        co_await inject(eng::InputEvent::Type::PointerUp, b);
        co_return;
    }
    case Kind::Down:
        co_await inject(eng::InputEvent::Type::PointerDown, pressPoint(object(c.objs[0])));
        co_return;
    case Kind::Move:
        co_await inject(eng::InputEvent::Type::PointerMove, aimPoint(*engine_, object(c.objs[0])));
        co_return;
    case Kind::Up:
        if (!engine_->input().pointerHeld()) throw RunFailure("the pointer is not down");
        co_await inject(eng::InputEvent::Type::PointerUp, engine_->input().pointerPosition());
        co_return;
    case Kind::Swipe:
        co_await swipe(c.key);
        co_return;
    case Kind::KeyBack:
        co_await inject(eng::InputEvent::Type::Back, {});
        co_return;
    case Kind::Gate:
        co_await answerGate(c.key == "pass");
        co_return;
    case Kind::Click:
        click(object(c.objs[0]));
        co_return;
    case Kind::Send:
        send(c);
        co_return;
    case Kind::Set: {
        Evaluator e = eval();
        e.set(c.target, e.get(c.value));
        co_return;
    }
    case Kind::Expect: {
        std::string detail;
        bool ok = false;
        try {
            ok = eval().holds(c.expr, detail);
        } catch (const RunFailure& e) {
            throw RunFailure(e.what());
        }
        if (!ok) throw RunFailure(detail.empty() ? "it is false" : detail);
        ++passed_;
        co_return;
    }
    case Kind::Print:
        print(c);
        co_return;
    case Kind::Screenshot: {
        ensureParent(c.key);
        std::string err;
        eng::Backend& b = engine_->backend();
        if (!(c.shown ? b.captureShownPng(engine_->buildFrame(), c.key, err)
                      : b.capturePng(engine_->buildFrame(), c.key, err)))
            throw RunFailure("cannot save the screenshot: " + err);
        co_return;
    }
    case Kind::Online:
        engine_->network().setReachable(c.on);
        co_return;
    case Kind::Ping:
        engine_->network().queuePing(c.frames < 0 ? std::nullopt : std::optional<int>(c.frames));
        co_return;
    case Kind::Remote:
        engine_->remoteConfig().set(c.key, c.pref);
        co_return;
    case Kind::AdNet: {
        eng::ads::AdSimulator& sim = *engine_->ads().simulator(c.key[0]);
        if (c.field == "outcome") {
            eng::ads::Outcome o;
            eng::ads::parseOutcome(c.setting, o);
            sim.setNextOutcome(o);
        } else {
            eng::ads::AdKind k;
            eng::ads::parseKind(c.field, k);
            sim.setFill(k, c.setting == "ready");
        }
        co_return;
    }
    case Kind::AdEvent:
        engine_->ads().c().emit(c.key);
        co_return;
    case Kind::Dump: {
        ensureParent(c.key);
        std::ofstream f(c.key, std::ios::binary);
        f << formatDump(dumpScenes(*engine_));
        if (!f) throw RunFailure("cannot write " + c.key);
        co_return;
    }
    }
}

} // namespace driver
