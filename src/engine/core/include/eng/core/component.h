#pragma once
// Base of every component: enabled flag, lifecycle hooks, routines and delayed calls.
#include <string>
#include <string_view>

#include "eng/core/handle.h"
#include "eng/core/message.h"
#include "eng/core/object.h"
#include "eng/core/routine.h"

namespace eng {

struct TypeInfo;
class Collider;
class Collider2D;

class Component : public Tracked {
  public:
    /// Built-in kinds the frame loop looks for on every frame, without a dynamic_cast.
    enum class Kind : unsigned char { Plain, Collider, Animator, Particles };
    Component() = default;
    Kind kind() const { return kind_; }
    ~Component() override = default;

    Object& object() const { return *object_; }
    const std::string& name() const { return object_->name(); }
    bool enabled() const { return enabled_; }
    /// Enabling or disabling calls onEnable/onDisable when the object is active.
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    virtual const TypeInfo& type() const = 0;

    // Lifecycle (docs/engine.md, "Lifecycle"). Start runs once, before the first update.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}

    // Routines: end when stopped, when done, or when the object is deactivated or destroyed.
    /// Starts a routine and runs it to its first wait; `name` makes it stoppable by name.
    RoutineId startRoutine(Routine routine, std::string_view name = {});
    /// Starts the routine registered under `name`; throws SceneError if there is none.
    RoutineId startRoutine(std::string_view name, const MessageArg& arg = {});
    /// Stops every running instance of that name started on this component.
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Delayed calls of registered methods, in game time.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float interval);
    void cancelInvoke(std::string_view method = {});
    bool isInvoking(std::string_view method) const;

    /// Calls a registered method of this component by name; false if it has none.
    bool call(std::string_view method, const MessageArg& arg = {});

    /// Where this component lives, for traces: "washScr on 'Main Camera'".
    std::string describe() const;

  protected:
    explicit Component(Kind k) : kind_(k) {}

  private:
    friend class Object;
    friend class Runtime;
    friend struct ObjectAccess;
    Kind kind_ = Kind::Plain;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; ///< onEnable ran without a matching onDisable
    bool destroyed_ = false;
};

/// A reference to a component of type T that reads as null once it is destroyed.
template <class T> class CompRef {
  public:
    CompRef() = default;
    CompRef(T* c) : h_(c ? c->handle() : Handle{}) {}
    CompRef(T& c) : h_(c.handle()) {}
    T* get() const { return dynamic_cast<T*>(Tracked::resolve(h_)); }
    T& operator*() const {
        if (T* t = get()) return *t;
        throw SceneError(std::string("reference to ") + T::staticType().name + " is not set");
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return h_; }

  private:
    Handle h_;
};

} // namespace eng
