/*
 * Owns the engine's subsystems and moves them forward one frame at a time; one Runtime may exist
 * at once. frame() advances the clocks, feeds and dispatches input, runs updates, routines,
 * delayed calls, tweens and animation, then physics, drawing, destruction and scene loading.
 * Callbacks may destroy objects, so destruction is queued for flushDestroys(), and references kept
 * across callbacks are handles resolved again before use. Pointer targets are chosen by draw order
 * and limited to what the topmost modal back-key handler lets through.
 */
#include "eng/core/runtime.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <stdexcept>

#include "eng/core/audio_source.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/colliders.h"
#include "eng/core/frame_stats.h"
#include "eng/core/lifecycle.h"
#include "eng/core/log.h"
#include "eng/core/physics_system.h"
#include "eng/core/renderers.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/text_mesh.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/type_registry.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/routine_scheduler.h"

namespace eng {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime(std::unique_ptr<Backend> backend, EngineOptions options)
    : backend_(std::move(backend)), options_(std::move(options)), random_(options_.seed),
      routines_(std::make_unique<RoutineScheduler>()) {
    // When this throws, the destructor does not run, so the engine already registered in current_
    // stays registered.
    if (current_) throw std::logic_error("only one engine may run at a time");
    current_ = this;
    recordFrameSteps(!backend_->headless());
    forgetQuietFailures();
    delayed_ = std::make_unique<DelayedCalls>();
    tweens_ = std::make_unique<TweenEngine>(random_);
    physics_ = std::make_unique<Physics>();
    // The routine clock is shared by the whole thread. Without this, waits started before the
    // first frame() would count from the time an earlier engine left behind.
    routines_->setClock(0, 0, 0);
    log::setFrame(0);
}

Runtime::~Runtime() {
    // Runs while current_ is still set, so callbacks fired by unloading can reach
    // Runtime::current().
    shutdown();
    log::setFrame(0);
    current_ = nullptr;
}

// Scenes go first and their queued destroys are flushed while routines, tweens and delayed calls
// still exist. Clearing those last also removes whatever the destroy callbacks started.
void Runtime::shutdown() {
    scenes_.unloadAll();
    flushDestroys();
    routines_->clear();
    tweens_->clear();
    delayed_->clear();
}

Runtime& Runtime::current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}
Runtime* Runtime::tryCurrent() {
    return current_;
}

namespace {
void walkActive(Object& o, const std::function<void(Object&)>& fn) {
    if (!o.activeSelf()) return;
    fn(o);
    // By index, with the size read again each time, because fn may add children and make the
    // vector reallocate.
    for (size_t i = 0; i < o.children().size(); ++i)
        walkActive(*o.children()[i], fn);
}

// The topmost UI button under a screen point that `lets` lets through.
template <class Lets> UIButton* uiButtonAt(Runtime& e, Camera& cam, Vec2 screen, const Lets& lets) {
    UIButton* best = nullptr;
    std::pair<int, long> bestKey{-1, -1};
    long walk = 0;
    Vec3 w = cam.screenToWorld(screen);
    for (Scene* s : e.scenes().loadedScenes())
        for (auto& r : s->roots)
            walkActive(*r, [&](Object& o) {
                // Counted in the same way as in FrameBuilder::visit(), so of two buttons with
                // equal sorting order the one later in the draw list wins.
                ++walk;
                auto* b = o.tryGet<UIButton>();
                if (!b || !b->enabled() || !lets(o)) return;
                Vec2 size = b->hitSize();
                Vec3 p = o.position(), sc = o.lossyScale();
                // The hit area is centred on the object and ignores rotation: a hitSize of 2 at
                // scale 3 reaches 3 units to each side, edge included. The scale is made positive
                // so that mirrored buttons can still be hit.
                if (std::abs(w.x - p.x) > size.x * std::abs(sc.x) / 2 ||
                    std::abs(w.y - p.y) > size.y * std::abs(sc.y) / 2)
                    return;
                std::pair<int, long> key{drawKeyOf(o).order, walk};
                if (key > bestKey) {
                    bestKey = key;
                    best = b;
                }
            });
    return best;
}

// How high a back-key handler's pop-up is drawn: the highest renderer under the handler's
// object. A handler not on a component ranks lowest.
std::pair<int, int> backRank(Handle owner) {
    std::pair<int, int> best{INT_MIN, INT_MIN};
    auto* c = dynamic_cast<Component*>(Tracked::resolve(owner));
    if (!c) return best;
    walkActive(c->object(), [&](Object& o) {
        // drawKeyOf() returns a default key for an object without a renderer, which would be
        // mistaken for a real rank.
        if (!o.tryGet<SpriteRenderer>() && !o.tryGet<TextMesh>() && !o.tryGet<UIImage>() &&
            !o.tryGet<UIText>())
            return;
        DrawKey k = drawKeyOf(o);
        best = std::max(best, std::pair(k.layer, k.order));
    });
    return best;
}

void toComponents(Object& o, const char* hook, void (Component::*fn)()) {
    // A hook may destroy its own object, so the handle is resolved again before the next component
    // is touched.
    Handle h = o.handle();
    for (size_t i = 0; i < o.components().size() && Tracked::resolve(h); ++i) {
        Component* c = o.components()[i].get();
        if (!c->enabled()) continue;
        eng::guard([&] { (c->*fn)(); },
                   [&] { return c->type().name + "." + hook + " on '" + o.path() + "'"; });
    }
}
} // namespace

// The first active, enabled camera tagged MainCamera in walk order wins, then the first active,
// enabled camera of any tag. Returns null if there is none.
Camera* Runtime::mainCamera() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Scene* s : scenes_.loadedScenes())
        for (auto& r : s->roots)
            walkActive(*r, [&](Object& o) {
                // Leaving the callback skips just this object; walkActive() has no early exit, so
                // the rest of the walk falls through here.
                if (tagged) return;
                auto* c = o.tryGet<Camera>();
                if (!c || !c->enabled()) return;
                if (!first) first = c;
                if (o.tag() == "MainCamera") tagged = c;
            });
    return tagged ? tagged : first;
}

BackKeyHandler* Runtime::topModal() {
    BackKeyHandler* top = nullptr;
    std::pair<int, int> topRank;
    for (Handle h : input_.backHandlerOwners()) { // oldest first: a later equal is newer
        auto* k = dynamic_cast<BackKeyHandler*>(Tracked::resolve(h));
        if (!k || !k->modal || !k->isActiveAndEnabled()) continue;
        auto r = backRank(h);
        // topRank starts at {0, 0}, so the test for a missing top is what admits a first handler
        // ranked lower, such as one at INT_MIN.
        if (!top || r >= topRank) {
            top = k;
            topRank = r;
        }
    }
    return top;
}

// Finds what a pointer at this screen point acts on. Interface buttons are tried first and may
// settle it without physics; otherwise the colliders are asked. The optional button result is
// cleared at the start and set only when a UIButton wins, which is how callers tell a button from
// a collider hit. Returns null without a camera or a hit.
Object* Runtime::topmostAt(Vec2 screen, UIButton** button) {
    if (button) *button = nullptr;
    Camera* cam = mainCamera();
    if (!cam) return nullptr;
    BackKeyHandler* modal = topModal();
    auto lets = [modal](const Object& o) { return !modal || modal->lets(o); };
    UIButton* b = uiButtonAt(*this, *cam, screen, lets);
    // A button on an interface image is drawn above every sprite; a button on a sprite is drawn
    // among them, so a sprite drawn above it (a pop-up over a menu) takes the pointer.
    const bool drawnAsSprite =
        b && (b->object().tryGet<SpriteRenderer>() || b->object().tryGet<TextMesh>());
    if (b && !drawnAsSprite) {
        if (button) *button = b;
        return &b->object();
    }
    // Colliders are synced on the first lookup that needs them and reused for the rest of the
    // frame. dispatchInput() resets the mark.
    if (physicsSyncedFrame_ != time_.frameCount) {
        physics_->sync(scenes_.loadedScenes());
        physicsSyncedFrame_ = time_.frameCount;
    }
    // The code below takes front() as the topmost hit, so it depends on hitsAt() returning them in
    // that order.
    auto hits = physics_->hitsAt(cam->screenToWorld(screen).xy());
    std::erase_if(hits, [&](const PointerHit& h) { return !lets(*h.object); });
    auto key = [](const Object& o) {
        DrawKey k = drawKeyOf(o);
        return std::pair(k.layer, k.order);
    };
    // The button wins a tie: on the same layer, a button of order 5 beats a collider of order 5
    // and loses to one of order 6.
    if (b && (hits.empty() || key(*hits.front().object) <= key(b->object()))) {
        if (button) *button = b;
        return &b->object();
    }
    return hits.empty() ? nullptr : hits.front().object;
}

bool Runtime::pointerOver(const Object& o) {
    // An object covered by a higher one does not count as under the pointer.
    return topmostAt(input_.pointerPosition()) == &o;
}

void Runtime::dispatchInput() {
    physicsSyncedFrame_ = ~0ull; // colliders may have moved since the last frame
    for (auto& step : input_.steps()) {
        if (step.type == InputEvent::Type::PointerDown) {
            UIButton* b = nullptr;
            Object* o = topmostAt(step.screen, &b);
            if (b) {
                // A press only remembers the button; the click waits for the release. A handle is
                // kept because the button may be destroyed in between.
                pressedButton_ = b->handle();
            } else if (o) {
                pointerObject_ = o->handle();
                toComponents(*o, "onPointerDown", &Component::onPointerDown);
            }
        } else if (step.type == InputEvent::Type::PointerUp) {
            if (auto* b = static_cast<UIButton*>(Tracked::resolve(pressedButton_))) {
                UIButton* over = nullptr;
                topmostAt(step.screen, &over);
                // The release clicks only if it lands on the button that was pressed and that
                // button can still be used. Sliding off before letting go cancels the click.
                if (over == b && b->interactable && b->isActiveAndEnabled())
                    guarded([&] { b->click(); }, "UIButton.click on '" + b->object().path() + "'");
            }
            pressedButton_ = {};
            if (auto* o = static_cast<Object*>(Tracked::resolve(pointerObject_)))
                toComponents(*o, "onPointerUp", &Component::onPointerUp);
            pointerObject_ = {};
        }
    }
    // The object that took the press keeps receiving drags, and later the release, even after the
    // pointer has left it.
    if (input_.pointerHeld() && !input_.pointerPressed())
        if (auto* o = static_cast<Object*>(Tracked::resolve(pointerObject_)))
            if (o->activeInHierarchy())
                toComponents(*o, "onPointerDrag", &Component::onPointerDrag);
}

// Works from a snapshot of handles, since start() and update() may create or destroy objects.
// Components added meanwhile wait for the next frame. Two passes are made so that the start()
// calls due this frame come before the first update().
void Runtime::runUpdates() {
    updateList_.clear();
    for (Scene* s : scenes_.loadedScenes())
        for (auto& r : s->roots)
            walkActive(*r, [&](Object& o) {
                // Disabled components are listed too, because an earlier callback may enable them
                // before their turn; the loops below check the state at the time of the call.
                for (auto& c : o.components())
                    updateList_.push_back(c->handle());
            });
    for (Handle h : updateList_) {
        auto* c = static_cast<Component*>(Tracked::resolve(h));
        if (!c || c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a start() that throws is not tried again.
        c->started_ = true;
        guard([&] { c->start(); },
              [&] { return c->type().name + ".start on '" + c->object().path() + "'"; });
    }
    for (Handle h : updateList_) {
        auto* c = static_cast<Component*>(Tracked::resolve(h));
        // A component enabled after the first pass went by it has not started, so its update also
        // waits for the next frame.
        if (!c || !c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        guard([&] { c->update(); },
              [&] { return c->type().name + ".update on '" + c->object().path() + "'"; });
    }
}

void Runtime::frame(float realDelta) {
    // A real step is held between 0 and 0.1 seconds, so a stall of 2 seconds advances the game by
    // 0.1 and not by one huge step.
    float dt = options_.fixedTime ? options_.fixedStep : std::clamp(realDelta, 0.0f, 0.1f);
    time_.unscaledDeltaTime = dt;
    // Only game time is scaled. With a timeScale of 0 it stands still while realtime goes on, so
    // real-time waits still end.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtime += dt;
    ++time_.frameCount;
    log::setFrame(time_.frameCount);
    // Set before any handler runs, so waits and delayed calls begun by input or updates count from
    // this frame's time.
    routines_->setClock(time_.time, time_.realtime, time_.frameCount);
    delayed_->setClock(time_.time);

    input_.beginFrame();
    events_.clear();
    backend_->pollInput(events_);
    for (auto& e : injected_)
        events_.push_back(e);
    injected_.clear();
    filterInput(events_, input_.pointerHeld());
    for (auto& e : events_)
        input_.feed(e, time_.realtime);
    // The current frame still runs to its end; run() tests quit_ before starting another.
    if (input_.quitRequested()) quit_ = true;
    noteFrameStep("input");
    audio().advance(dt);
    serviceStep(dt);
    noteFrameStep("services");

    dispatchInput();
    input_.dispatchSwipes();
    // Behind a modal pop-up nothing takes the back key either.
    BackKeyHandler* modal = topModal();
    // The modal is looked up after the pointer handlers, which may have opened or closed a pop-up.
    // While one is up, a handler that is not on a component is refused.
    auto eligible = [modal](Handle h) {
        auto* c = dynamic_cast<Component*>(Tracked::resolve(h));
        return !modal || (c && modal->lets(c->object()));
    };
    if (auto onBack = input_.takeBackForTopHandler(backRank, eligible))
        guarded(onBack, "back-key handler");
    noteFrameStep("pointer handlers");
    runUpdates();
    noteFrameStep("updates");
    routines_->run(RoutineScheduler::Phase::Update, time_.time, time_.realtime, time_.frameCount);
    noteFrameStep("routines");
    delayed_->run(time_.time);
    tweens_->update(time_.deltaTime);
    for (Scene* s : scenes_.loadedScenes())
        for (auto& r : s->roots)
            walkActive(*r, [&](Object& o) {
                for (auto& c : o.components()) {
                    if (!c->enabled()) continue;
                    if (c->kind() == Component::Kind::Animator) {
                        auto* a = static_cast<Animator*>(c.get());
                        guard([&] { a->tick(time_.deltaTime); }, [&] { return a->describe(); });
                    } else if (c->kind() == Component::Kind::Particles) {
                        static_cast<ParticleSystem*>(c.get())->tick(time_.deltaTime);
                    }
                }
            });
    noteFrameStep("animation");
    // Synced again because updates, routines, tweens and animation may have moved colliders since
    // the pointer lookups.
    physics_->sync(scenes_.loadedScenes());
    physics_->deliverContacts();
    noteFrameStep("physics");
    if (!backend_->headless()) {
        RenderList list = buildFrame();
        noteFrameStep("render list");
        backend_->present(list);
    }
    // Runs after present(), so what these routines change first shows in the next frame.
    routines_->run(RoutineScheduler::Phase::EndOfFrame, time_.time, time_.realtime,
                   time_.frameCount);
    noteFrameStep("end-of-frame routines");
    // Destruction waits until here, when none of this frame's walks over the scenes is still in
    // progress.
    flushDestroys();
    noteFrameStep("destroys");
    scenes_.process();
    noteFrameStep("scene loads");
}

Result<> Runtime::captureScreenPng(const std::string& path) {
    // Builds a new list, so the capture shows the scenes as they are now and not as last
    // presented.
    return backend_->capturePng(buildFrame(), path);
}

int Runtime::messagesSent(const std::string& method) const {
    auto it = sent_.find(method);
    return it == sent_.end() ? 0 : it->second;
}

void Runtime::noteMessageSent(std::string_view method) {
    auto it = sent_.find(method);
    if (it == sent_.end())
        sent_.emplace(std::string(method), 1);
    else
        ++it->second;
}

void Runtime::setListenerVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    audio().setMasterVolume(volume_);
}

namespace {
void refreshSources() {
    internal::forEachLoadedObject([](Object& o) {
        for (auto& c : o.components())
            if (auto* a = dynamic_cast<AudioSource*>(c.get())) a->refreshVolume();
        return true;
    });
}
} // namespace

void Runtime::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    refreshSources();
}

void Runtime::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    refreshSources();
}

void Runtime::setAudioPaused(bool p) {
    audioPaused_ = p;
    audio().setPaused(p);
}

void Runtime::queueDestroy(Object& o) {
    if (ObjectAccess::isDestroyed(o)) return;
    // Marked at once, so a repeated request is ignored, though the object itself lives on until
    // flushDestroys().
    ObjectAccess::markDestroyed(o);
    destroyObjects_.push_back(o.handle());
}

void Runtime::queueDestroy(Component& c) {
    if (c.destroyed_) return;
    // A component is not marked here and may be queued twice; flushDestroys() skips a handle that
    // no longer resolves.
    destroyComponents_.push_back(c.handle());
}

void Runtime::flushDestroys() {
    // A destroy callback may queue more; loop until quiet.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is moved out first, so callbacks can add to the member without disturbing this
        // loop. Their additions are handled later in this round or in the next one.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Handle h : comps) {
            auto* c = static_cast<Component*>(Tracked::resolve(h));
            if (!c || c->destroyed_) continue;
            // The component is disabled and its routines stopped before onDestroy(), which is
            // called only if the component was awoken.
            ObjectAccess::disableComponent(*c);
            routines_->stopAll(*c);
            if (c->awoken_) guarded([&] { c->onDestroy(); }, c->describe() + " onDestroy");
            c->destroyed_ = true;
            Object& o = c->object();
            // Searched only now, because the callbacks may have changed the list. Erasing the
            // entry frees c, so nothing may use it afterwards.
            auto& list = o.components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    list.erase(it);
                    break;
                }
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (Handle h : objs) {
            auto* o = static_cast<Object*>(Tracked::resolve(h));
            // An object already freed, for instance together with its parent earlier in this loop,
            // no longer resolves.
            if (!o) continue;
            if (o->activeInHierarchy()) ObjectAccess::deactivateTree(*o);
            ObjectAccess::destroyCallbacks(*o);
            // The callbacks may have removed the object themselves, hence the second resolve.
            // detach() hands over the owning pointer and reset() frees the object.
            if (Tracked::resolve(h)) ObjectAccess::detach(*o).reset();
        }
    }
}

} // namespace eng
