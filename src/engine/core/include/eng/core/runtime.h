#pragma once
// The engine's core: loaded scenes, the frame loop, time, routines, delayed calls, tweens,
// physics and input. One per process (tests make a fresh one each). The game runs an
// eng::Engine (eng/services/engine.h), this core with the services layer on it; game code reaches
// it through the free functions of world.h.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/backend.h"
#include "eng/core/guard.h"
#include "eng/core/input.h"
#include "eng/core/letterbox.h"
#include "eng/core/random.h"
#include "eng/core/scene.h"
#include "eng/core/scene_manager.h"
#include "eng/core/time.h"

namespace eng {

class TweenEngine;
class Physics;
class DelayedCalls;
class Camera;
class RoutineScheduler;

struct EngineOptions {
    float fixedStep = 1.0f / 60.0f; ///< headless frame time
    bool fixedTime = true;          ///< use fixedStep instead of the wall clock
    std::string dataDir;            ///< settings and caches; empty = in-memory settings
    uint64_t seed = 0x5eed;
};

class Runtime {
  public:
    Runtime(std::unique_ptr<Backend> backend, EngineOptions options = {});
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    /// The running engine; throws if there is none.
    static Runtime& current();
    static Runtime* tryCurrent();

    /// Runs one frame of the loop (docs/engine.md, "The frame"). `realDelta` is ignored with
    /// fixed time.
    void frame(float realDelta = 0);
    /// Runs frames until quit is requested (window mode).
    void run();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    Time& time() { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return *routines_; }
    DelayedCalls& delayed() { return *delayed_; }
    TweenEngine& tweens() { return *tweens_; }
    Physics& physics() { return *physics_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    Backend& backend() { return *backend_; }
    AudioDevice& audio() { return backend_->audio(); }
    const EngineOptions& options() const { return options_; }
    /// Draws the current frame offscreen and writes it as PNG.
    Result<> captureScreenPng(const std::string& path);

    /// Messages by method name that reached at least one receiver, by name.
    int messagesSent(const std::string& method) const;
    void noteMessageSent(std::string_view method);

    /// The frame as the current camera sees it (used by present and screenshots).
    RenderList buildFrame();
    /// The camera that renders: the enabled Camera tagged MainCamera, else the first one.
    Camera* mainCamera();

    /// The topmost interface button or collider object under a screen point (design pixels).
    /// Buttons on interface images come first; a button on a sprite ranks with the colliders'
    /// objects by drawing order (a tie goes to the button).
    /// While a modal pop-up is up, only what it lets through counts (`BackKeyHandler::modal`).
    Object* topmostAt(Vec2 screen, class UIButton** button = nullptr);
    /// The modal pop-up drawn on top, or null when none is up.
    class BackKeyHandler* topModal();
    /// Where the scene is drawn and hit: the whole design frame unless a layer above reserves
    /// strips of it (the services' banner band).
    virtual SceneView sceneView() const { return {}; }
    /// Whether `o` is the topmost hit under the pointer now.
    bool pointerOver(const Object& o);
    /// Queues an input event for the next frame (the driver's input path).
    void inject(const InputEvent& e) { injected_.push_back(e); }

    /// Listener volume, 0..1 (0 silences); pause stops every sound where it is.
    void setListenerVolume(float v);
    float listenerVolume() const { return volume_; }
    void setAudioPaused(bool p);
    bool audioPaused() const { return audioPaused_; }
    /// Volumes 0..1 of the sources marked as music and of every other source, under the
    /// listener volume; a change reaches the sounds that play now.
    void setMusicVolume(float v);
    void setEffectsVolume(float v);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    // Lifecycle bookkeeping used by Object and Component.
    void queueDestroy(Object& o);
    void queueDestroy(Component& c);
    void flushDestroys();

    /// eng::guard (guard.h), kept under this name for the physics' contact handlers.
    template <class Fn, class TraceFn> static bool guard(Fn&& fn, TraceFn&& trace) {
        return eng::guard(std::forward<Fn>(fn), std::forward<TraceFn>(trace));
    }

  protected:
    // What a layer above adds to the frame: it sees the frame's input first (and may take it),
    // runs its own step after input, and draws above the scene.
    virtual void filterInput(std::vector<InputEvent>& /*events*/, bool /*pointerHeld*/) {}
    virtual void serviceStep(float /*realDelta*/) {}
    virtual void drawAbove(RenderList& /*list*/) {}
    /// Unloads the scenes and ends what they left running; safe to call more than once.
    void shutdown();

  private:
    void dispatchInput();
    void runUpdates();
    void endOfFrame();

    std::unique_ptr<Backend> backend_;
    EngineOptions options_;
    Time time_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCalls> delayed_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<Physics> physics_;
    std::map<std::string, int, std::less<>> sent_;
    Input input_;
    SceneManager scenes_;
    std::vector<InputEvent> events_, injected_;
    Handle pointerObject_, pressedButton_;
    uint64_t physicsSyncedFrame_ = ~0ull;
    std::vector<Handle> destroyObjects_, destroyComponents_;
    std::vector<Handle> updateList_;
    float volume_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
    bool audioPaused_ = false;
    bool quit_ = false;
    static Runtime* current_;
};

} // namespace eng
