#include "driver/ScriptRun.h"

#include <cmath>
#include <ostream>

#include "driver/Evaluator.h"
#include "driver/ObjectPaths.h"
#include "driver/PointerAim.h"
#include "driver/ScriptError.h"
#include "driver/ScriptRunner.h"
#include "eng/core/camera.h"
#include "eng/core/letterbox.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"
#include "eng/services/mail_sender.h"
#include "eng/services/settings_store.h"
#include "eng/services/web_client.h"

namespace driver {

namespace {

std::string point(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

} // namespace

ScriptRun::ScriptRun(const std::string& name, const BootOptions& base, std::ostream& out)
    : name_(name), base_(base), out_(out), data_(base.dataDir) {
    // The listener holds this, so the object must stay at its address until the destructor removes
    // it.
    listener_ = eng::log::addListener([this](const eng::LogEntry& e) { logs_.push_back(e); });
}

ScriptRun::~ScriptRun() {
    // The engine goes first, so whatever it logs while shutting down still reaches a registered
    // listener and a live logs_.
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
            co_await c.row->run(*this, c);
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
    out_ << (c.file.empty() ? name_ : c.file) << ":" << c.line << ": " << c.failure() << ": " << why
         << "\n";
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
    return '\'' + objectPath(*engine_, o) + "'";
}

// Where a press on `o` lands, after making sure `o` is what takes it there.
eng::Vec2 ScriptRun::pressPoint(eng::Object& o) {
    // A second press without a release is refused here, which is why move and the end of a drag
    // use aimPoint instead.
    if (engine_->input().pointerHeld())
        throw RunFailure("the pointer is already down (release it with up first)");
    std::string why;
    auto p = tapPoint(*engine_, o, why);
    if (!p) throw RunFailure(why);
    eng::UIButton* button = nullptr;
    eng::Object* top = engine_->topmostAt(*p, &button);
    // The topmost object must be the target itself. If a child of it takes the pointer at that
    // point, the press is refused and the child is named as the cover.
    if (top == &o) return *p;
    if (!top) throw RunFailure("nothing takes the pointer at " + point(*p) + " over " + path(o));
    throw RunFailure(path(o) + " is covered by " + path(*top) + " at " + point(*p));
}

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

void ScriptRun::setWindow(int width, int height) {
    window_ = eng::Vec2{float(width), float(height)};
    if (engine_) {
        engine_->backend().setOffscreenSize(width, height);
        engine_->backend().resizeWindow(width, height);
    }
}

Steps ScriptRun::swipe(eng::Swipe s, eng::Vec2 delta) {
    if (hooks_.onSwipe) hooks_.onSwipe(*engine_, delta);
    swipes_->pending.push_back(s);
    co_await frames(1);
}

} // namespace driver
